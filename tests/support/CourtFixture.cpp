/*
 * Builds a small play scene around the real tribunal prefab and drives it as a player would, with
 * pointer events and frame steps. The constructor brings the session to the opened meal; from
 * there a test opens the court, takes a plea, then wins or passes the games shown one after
 * another. Pointer calls only queue input for the world, so each is followed by a step before its
 * effect is read. Objects are found afresh by name from the session's links, and the waiting loops
 * have a frame limit, so a game that never reacts leaves the test to fail on its own checks
 * instead of hanging.
 */
#include "support/CourtFixture.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Api.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UILayout.h"
#include "scenes/DataManagerPrefab.h"
#include "scenes/TribunalPrefab.h"
#include "screens/GamePlayUIController.h"
#include "session/DataManager.h"
#include "session/PlayerController.h"
#include "support/WorldBuilder.h"
#include "tribunal/QTEController.h"
#include "tribunal/QTEController_5.h"
#include "tribunal/QTESComController.h"
#include "tribunal/TribunalController.h"
#include "tribunal/TribunalUIController.h"

namespace testing_support {

// The manager and the diner get pointers into tables, not copies, so the tables must outlive the
// scene, and a test that edits a row changes what they read. The panels start hidden.
GamePlayManager& BuildMealParts(engine::Scene& s, GameTables& tables) {
  GamePlayManager& gameplay = s.CreateRoot("GamePlayManager").AddComponent<GamePlayManager>();
  gameplay.SetLanguageTable(&tables.uiLanguage);
  engine::GameObject& player = s.CreateRoot("Player");
  player.tag = "Player";
  player.AddComponent<PlayerController>()._soData = &tables.player;
  player.CreateChild("Canvas");
  engine::GameObject& ui = s.CreateRoot("UI");
  ui.AddComponent<GamePlayUIController>();
  for (const char* panel : {"ReadyPanel", "EatPanel", "PausePanel", "WinPanel", "FailedPanel"}) {
    ui.CreateChild(panel).SetActive(false);
  }
  return gameplay;
}

void BuildCourtPlayScene(engine::Scene& s, GameTables& tables) {
  MakeCamera(s);
  GamePlayManager& gameplay = BuildMealParts(s, tables);
  // The prefab is built apart and then adopted as a root of this scene; the manager's two links
  // are set by hand to that same object and its controller.
  engine::GameObject& tribunal = s.AdoptRoot(engine::BuildPrefab(scenes::TribunalPrefab(tables)));
  gameplay._tribunalObject = &tribunal;
  gameplay._tribunalController = tribunal.GetComponent<TribunalController>();
}

// The order counts. The data folder, asset folder, sorting layers and tables are in place before
// the first scene starts. The Start scene then supplies the persistent DataManager, whose level
// name is set before GamePlay loads, so that the play scene finds it from its first frame.
CourtFixture::CourtFixture(std::uint64_t seed, const std::string& level, bool chinese) : world(seed) {
  world.engine().AddModule<engine::DataFolder>(folder.path());
  engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  world.render().SetSortingLayers({"Default", "Court"});
  tables.Import(std::string(CARBCOURT_SOURCE_DIR "/data"));
  world.AddScene("Start", [this](engine::Scene& s) {
    s.AdoptRoot(engine::BuildPrefab(scenes::DataManagerPrefab(tables)));
  });
  world.AddScene("GamePlay", [this](engine::Scene& s) { BuildCourtPlayScene(s, tables); });
  world.engine().Start("Start");
  DataManager::Instance()->LevelName = level;
  world.engine().scenes().LoadScene("GamePlay");
  world.Step(2);
  DataManager::Instance()->IsCNLanguage = chinese;  // after its start, which reads the saved one
  world.StepSeconds(2.3);                           // the diner's opening sequence: Ready to Eat
}

PlayerController& CourtFixture::diner() { return *session().playerController; }
TribunalController& CourtFixture::court() { return *session()._tribunalController; }
TribunalUIController& CourtFixture::dialogue() {
  return *root().FindChild("Canvas")->GetComponent<TribunalUIController>();
}
engine::GameObject& CourtFixture::root() { return *session()._tribunalObject; }
// Expects the exact name of a child of the QTE object; an unknown or empty name gives no object to
// refer to, so callers check ShownGame first where none may be shown.
engine::GameObject& CourtFixture::game(const std::string& qteName) {
  return *root().FindChild("QTE/" + qteName);
}
QTEController& CourtFixture::qte(const std::string& qteName) {
  return *game(qteName).GetComponent<QTEController>();
}

std::string CourtFixture::ShownGame() {
  // Takes the first child whose own active flag is set, in child order, without regard to whether
  // its parents are active.
  for (const auto& child : root().FindChild("QTE")->children()) {
    if (child->activeSelf()) return child->name;
  }
  return {};
}

void CourtFixture::OpenCourt() {
  session().ChangeGameSessionAndUI(GamePlayManager::EGameSession::Tribunal);
  world.Step();
}

void CourtFixture::ClickPlea(const std::string& button) {
  engine::GameObject* object = root().FindChild("Canvas/Button/Background/" + button);
  // The position is resolved at the moment of the click, so the press lands where the layout puts
  // the button now. Press and release get a frame each, which lets the scene see the button held
  // before it is let go.
  const engine::Vector2 at = engine::UILayout::Resolve(*object)->CanvasCenter();
  world.PointerDown(at);
  world.Step();
  world.PointerUp(at);
  world.Step();
}

void CourtFixture::Plead(const std::string& button) {
  ClickPlea(button);
  world.StepSeconds(0.5);
}

void CourtFixture::StepPastLeadIn() {
  // The shown game is looked up again each frame, and the empty name is tested before qte is
  // called with it. The loop gives up after 200 frames.
  for (int i = 0; i < 200 && !ShownGame().empty() && !qte(ShownGame()).IsStart; ++i) world.Step();
}

// Each branch plays one game by its own gesture until the controller reports it won, or until its
// frame limit. The name is taken once at the start, because another game may be showing by the
// time this one has been counted.
void CourtFixture::WinShownGame() {
  const std::string name = ShownGame();
  StepPastLeadIn();
  QTEController& game = qte(name);
  auto won = [&game] { return game._isComlect; };
  if (name == "自我暗示_疑虑" || name == "努力呼吸_喝水") {
    const bool across = name == "自我暗示_疑虑";
    engine::GameObject& points = *this->game(name).FindChild("PromptPoint");
    // One press in the middle is held for the whole game; the loop only drags it to whichever
    // prompt point is active, and the release comes after the win.
    PointerDownAt({0.0f, 0.0f});
    world.Step();
    for (int i = 0; i < 400 && !won(); ++i) {
      const bool first = points.FindChild("1")->activeSelf();
      const float reach = first ? -3.4f : 3.4f;  // point 1 is left (across) or up (up and down)
      // Vertical reach is negated because world y grows upward: for point 1, -3.4 becomes y = 3.4,
      // which WorldToCanvas turns into 540 - 367.2 = 172.8, near the top.
      PointerMoveTo(across ? engine::Vector2{reach, 0.0f} : engine::Vector2{0.0f, -reach});
      world.Step();
    }
    PointerUpAt({0.0f, 0.0f});
  } else if (name == "下咽_干瞪眼") {
    for (int i = 0; i < 400 && !won(); ++i) {
      // Each pass is one full tap of two frames, so the limit of 400 passes allows 800 frames.
      PointerDownAt({0.0f, 0.0f});
      world.Step();
      PointerUpAt({0.0f, 0.0f});
      world.Step();
    }
  } else if (name == "思考人生的意义_闭目养神") {
    const engine::Vector3 dial = this->game(name).FindChild("Dial")->transform().position();
    const float start = this->game(name).FindChild("Dial")->GetComponent<QTESComController>()->lastFrameAngle;
    for (int i = 0; i < 400 && !won(); ++i) {
      // The pointer circles the dial at a radius of 2 units, 30 degrees less each frame, which is
      // clockwise and a full turn in 12 frames. It starts from the angle the controller last
      // stored, so the press itself does not jump to another angle.
      const float a = (start - 30.0f * static_cast<float>(i)) * engine::kDeg2Rad;
      const engine::Vector2 at{dial.x + 2.0f * std::cos(a), dial.y + 2.0f * std::sin(a)};
      if (i == 0) {
        PointerDownAt(at);
      } else {
        PointerMoveTo(at);
      }
      world.Step();
    }
    PointerUpAt({0.0f, 0.0f});
  } else if (name == "发呆_想象未来") {
    auto& cursorGame = static_cast<QTEController_5&>(game);
    for (int i = 0; i < 2000 && !cursorGame.isDOWN; ++i) {
      const float gap =
          cursorGame._cursor->transform().position().x - cursorGame._hitArea->transform().position().x;
      // Presses only while the cursor is within 0.6 units of the hit area's centre, on either
      // side; in other frames the loop just lets the game run on.
      if (std::fabs(gap) < 0.6f) PointerDownAt({0.0f, 0.0f});
      world.Step();
    }
    PointerUpAt({0.0f, 0.0f});
  }
  WaitUntilCounted(name);
}

void CourtFixture::PassShownGame() {
  const std::string name = ShownGame();
  StepPastLeadIn();
  QTEController& game = qte(name);
  if (auto* cursorGame = dynamic_cast<QTEController_5*>(&game)) {
    engine::Vector3 at = cursorGame->_hitArea->transform().position();
    // Only x is taken from the cursor, so the hit area keeps its own height and depth. It is moved
    // in the same frame as the press, before the cursor can travel on.
    at.x = cursorGame->_cursor->transform().position().x;
    cursorGame->_hitArea->transform().SetPosition(at);
    world.PointerDown({1800.0f, 1000.0f});
    world.Step();
    world.PointerUp({1800.0f, 1000.0f});
  } else {
    game.GoalCount = 1000;
  }
  // The controller needs a frame to notice the goal or the release, since WaitUntilCounted returns
  // at once for a game not yet marked as won.
  world.Step();
  WaitUntilCounted(name);
}

void CourtFixture::WaitUntilCounted(const std::string& name) {
  QTEController& game = qte(name);
  // Ends when the game is hidden, when its won flag is cleared, or after 120 frames.
  for (int i = 0; i < 120 && this->game(name).activeSelf() && game._isComlect; ++i) world.Step();
}

void CourtFixture::PointerDownAt(engine::Vector2 w) { world.PointerDown(WorldToCanvas(w)); }
void CourtFixture::PointerMoveTo(engine::Vector2 w) { world.PointerMove(WorldToCanvas(w)); }
void CourtFixture::PointerUpAt(engine::Vector2 w) { world.PointerUp(WorldToCanvas(w)); }

// The world origin is the canvas centre (960, 540) and canvas y grows downward. World (2, 1)
// becomes (960 + 216, 540 - 108) = (1176, 432).
engine::Vector2 CourtFixture::WorldToCanvas(engine::Vector2 w) {
  constexpr float kPixelsPerUnit = 108.0f;  // 1080 canvas pixels over 10 world units
  return {960.0f + w.x * kPixelsPerUnit, 540.0f - w.y * kPixelsPerUnit};
}

int CourtFixture::Played(const std::string& clip) const {
  int n = 0;
  // Works only in a world whose audio backend is the recording one, as the cast result is used
  // directly.
  auto* recorder = dynamic_cast<engine::RecordingAudioBackend*>(&engine::AudioSystem::Current()->backend());
  // Matches any part of the path, so a play of "SFX_点击按钮" is also counted when asked for "SFX_点击".
  for (const auto& p : recorder->plays()) n += p.clip.str().find(clip) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace testing_support
