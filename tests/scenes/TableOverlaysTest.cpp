#include <gtest/gtest.h>

#include <string>

#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "support/PlaySceneFixture.h"
#include "support/TestWorld.h"

using testing_support::PlaySceneFixture;

namespace {

// Where a texel of a world picture shows on the canvas, through the main camera.
engine::Vector2 TexelOnCanvas(const engine::SpriteRenderer& picture, engine::Vector2 texel) {
  const engine::Vector2 world = picture.TexelToWorld().Apply(texel);
  const engine::Screen& screen = engine::Engine::Get().screen();
  return screen.ScreenToCanvas(engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}, screen));
}

engine::GameObject& Tutorial() { return *engine::FindGameObject("GamePlayUI")->FindChild("TutorialText"); }

}  // namespace

// The first level's tutorial line lies on a pill as long as its text in either language, which
// fades in and out with the text.
TEST(TableOverlays, TheTutorialLinesPillKeepsToItsTextAndItsFade) {
  float widths[2] = {0.0f, 0.0f};
  for (bool chinese : {true, false}) {
    SCOPED_TRACE(chinese ? "CN" : "JP");
    PlaySceneFixture t("简单", chinese);  // 2.3 s in: the line fades in from 1.5 s over 2 s
    engine::GameObject& line = Tutorial();
    ASSERT_TRUE(line.activeInHierarchy());
    auto& text = *line.GetComponent<engine::Text>();
    auto& pill = *line.GetComponent<engine::Image>();
    ASSERT_FALSE(text.text.empty());
    EXPECT_GT(text.color.a, 0.2f);
    EXPECT_LT(text.color.a, 0.8f);
    EXPECT_FLOAT_EQ(pill.color.a, text.color.a);

    const engine::Vector2 size = text.PreferredSize();
    ASSERT_GT(size.x, 300.0f);
    const engine::Rect rect = testing_support::CanvasRectOf(line);
    EXPECT_NEAR(rect.width, size.x + 80.0f, 0.5f);
    EXPECT_NEAR(rect.height, size.y + 28.0f, 0.5f);
    EXPECT_NEAR(rect.x + rect.width * 0.5f, 960.0f, 0.5f);
    EXPECT_GE(rect.x, 0.0f);
    EXPECT_LE(rect.x + rect.width, 1920.0f);
    widths[chinese ? 0 : 1] = rect.width;

    text.text = "再来一碗";  // a new line takes a new pill
    t.world.Step();
    EXPECT_NEAR(testing_support::CanvasRectOf(line).width, text.PreferredSize().x + 80.0f, 0.5f);
    EXPECT_LT(testing_support::CanvasRectOf(line).width, 400.0f);

    t.Bite();  // the first bite floats the line away
    t.world.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(text.color.a, 0.0f);
    EXPECT_FLOAT_EQ(pill.color.a, 0.0f);
  }
  EXPECT_NE(widths[0], widths[1]);
}

// The dozing rice ball caps the carb-coma gauge at its full end, clear of the fill.
TEST(TableOverlays, TheGaugeIconSitsOnTheGaugesFullEnd) {
  PlaySceneFixture t;
  engine::GameObject& gauge = *t.diner().gameObject().FindChild("Canvas/YunTanValue");
  const engine::Rect frame = testing_support::CanvasRectOf(gauge);
  const engine::Rect fill = testing_support::CanvasRectOf(*gauge.FindChild("Fill"));
  engine::GameObject& iconObject = *gauge.FindChild("Icon");
  ASSERT_TRUE(iconObject.activeInHierarchy());
  ASSERT_NE(iconObject.GetComponent<engine::Image>()->sprite, nullptr);
  const engine::Rect icon = testing_support::CanvasRectOf(iconObject);
  EXPECT_NEAR(icon.x + icon.width * 0.5f, frame.x + frame.width * 0.5f, 15.0f);
  EXPECT_LT(icon.y, frame.y);                      // above the frame's top
  EXPECT_GT(icon.y + icon.height, frame.y);        // and touching it
  EXPECT_LE(icon.y + icon.height, fill.y + 0.5f);  // the fill shows all the way up
}

// Each quick-time game's name sits on its name plate and its time figures inside the board's time
// pill, right of the hourglass: the labels are canvas labels over world pictures, so they only meet
// when the canvas and the camera agree on the scale. The pill is 240 × 96 at (1140, 40) of the
// board picture, its hourglass 44 wide at x 1188.
TEST(TableOverlays, EachCourtGamesNameAndTimeSitOnThePlacesOfTheBoard) {
  PlaySceneFixture t;
  engine::GameObject* court = t.world.engine().scenes().activeScene()->FindRoot("Tribunal");  // hidden
  ASSERT_NE(court, nullptr);
  engine::GameObject& games = *court->FindChild("QTE");
  ASSERT_EQ(games.children().size(), 5u);
  for (const auto& child : games.children()) {
    const engine::GameObject& game = *child;
    SCOPED_TRACE(game.name);
    const auto& plate = *game.FindChild("NamePlate")->GetComponent<engine::SpriteRenderer>();
    const engine::Vector2 plateSize{plate.sprite->rect().width, plate.sprite->rect().height};
    const engine::Vector2 plateMiddle = TexelOnCanvas(plate, plateSize * 0.5f);
    const engine::Rect name = testing_support::CanvasRectOf(*game.FindChild("Canvas_QTE/GameName"));
    EXPECT_NEAR(name.x + name.width * 0.5f, plateMiddle.x, 2.0f);
    EXPECT_NEAR(name.y + name.height * 0.5f, plateMiddle.y, 2.0f);

    const auto& board = *game.FindChild("Board")->GetComponent<engine::SpriteRenderer>();
    const engine::Vector2 pillTopLeft = TexelOnCanvas(board, {1188.0f + 22.0f, 40.0f});
    const engine::Vector2 pillBottomRight = TexelOnCanvas(board, {1140.0f + 240.0f, 40.0f + 96.0f});
    const engine::Rect time = testing_support::CanvasRectOf(*game.FindChild("Canvas_QTE/Time"));
    EXPECT_GE(time.x, pillTopLeft.x);
    EXPECT_LE(time.x + time.width, pillBottomRight.x);
    EXPECT_NEAR(time.y + time.height * 0.5f, (pillTopLeft.y + pillBottomRight.y) * 0.5f, 2.0f);
  }
}

// In court the pause button stands clear of the plea card, its count-down badge and every game's
// board. The card takes the taps on itself: a tap on its corner, where the button stands while
// eating, pauses nothing; a tap on the button pauses, and a court that ends puts it back.
TEST(TableOverlays, TheCourtsPauseButtonStandsClearOfThePleaCardAndTheBoards) {
  using EGameSession = GamePlayManager::EGameSession;
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  auto centre = [](const engine::Rect& r) {
    return engine::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  };
  PlaySceneFixture t;
  engine::GameObject& pause = *engine::FindGameObject("GamePlayUI")->FindChild("Button/Button_Pause");
  const engine::Rect eating = testing_support::CanvasRectOf(pause);
  t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
  t.world.StepSeconds(3.5);
  engine::GameObject& court = *t.world.engine().scenes().activeScene()->FindRoot("Tribunal");
  engine::GameObject& card = *court.FindChild("Canvas/Text/Background");
  ASSERT_TRUE(card.activeInHierarchy());
  const engine::Rect inCourt = testing_support::CanvasRectOf(pause);
  EXPECT_FALSE(overlap(inCourt, testing_support::CanvasRectOf(card)));
  EXPECT_FALSE(overlap(inCourt, testing_support::CanvasRectOf(*court.FindChild("Canvas/CountDown"))));
  for (const auto& game : court.FindChild("QTE")->children()) {
    SCOPED_TRACE(game->name);
    const auto& board = *game->FindChild("Board")->GetComponent<engine::SpriteRenderer>();
    const engine::Vector2 topLeft = TexelOnCanvas(board, {0.0f, 0.0f});
    const engine::Vector2 bottomRight =
        TexelOnCanvas(board, {board.sprite->rect().width, board.sprite->rect().height});
    EXPECT_FALSE(
        overlap(inCourt, {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}));
  }
  // Inside the screen, a whole button's size from its edges.
  EXPECT_GE(inCourt.x, 0.0f);
  EXPECT_LE(inCourt.x + inCourt.width, 1920.0f);

  const engine::Vector2 corner = centre(eating);
  EXPECT_EQ(engine::EventSystem::Raycast(t.world.engine(), corner), &card);
  t.world.PointerDown(corner);
  t.world.Step();
  t.world.PointerUp(corner);
  t.world.Step();
  EXPECT_EQ(t.session().eGameSession, EGameSession::Tribunal) << "a tap on the card pauses nothing";
  ASSERT_TRUE(t.world.Click(pause));
  EXPECT_EQ(t.session().eGameSession, EGameSession::Pause);
  ASSERT_TRUE(
      t.world.Click(*engine::FindGameObject("GamePlayUI")->FindChild("PausePanel/Title/Button_ReturnGame")));
  EXPECT_EQ(t.session().eGameSession, EGameSession::Tribunal);

  court.SetActive(false);  // the court ends
  t.world.Step();
  EXPECT_EQ(t.session().eGameSession, EGameSession::Eat);
  const engine::Rect back = testing_support::CanvasRectOf(pause);
  EXPECT_FLOAT_EQ(back.x, eating.x);
  EXPECT_FLOAT_EQ(back.y, eating.y);
}
