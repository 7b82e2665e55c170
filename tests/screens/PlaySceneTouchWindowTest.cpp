#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UILayout.h"
#include "scenes/GamePlayScene.h"
#include "screens/FocusPause.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"
#include "session/PlayerController.h"
#include "support/TempFolder.h"
#include "support/WindowWorld.h"

using EGameSession = GamePlayManager::EGameSession;
using testing_support::WindowWorld;

namespace {

// The first level's table in a real window, stepped into the meal. The window manager's focus
// changes would pause the meal when they like, so the table ignores them here.
struct WindowMeal {
  testing_support::TempFolder folder;
  WindowWorld world{960, 540};
  GameTables tables;

  bool Open() {
    if (!world.ok()) return false;
    world.engine().AddModule<engine::DataFolder>(folder.path());
    tables.Import(GameTables::DefaultDataDir());
    world.LoadScene("GamePlay", [this](engine::Scene& s) { scenes::BuildGamePlayScene(s, tables); });
    world.Step();
    engine::FindObjectOfType<FocusPause>()->SetEnabled(false);
    for (int i = 0; i < 140 && Session().eGameSession != EGameSession::Eat; ++i) world.Step();
    return Session().eGameSession == EGameSession::Eat;
  }
  static GamePlayManager& Session() { return *GamePlayManager::Instance(); }
  static int Bites() { return Session().playerController->CurrentCompleteGameValue; }

  // Window pixels of a canvas point (the window's pixels are the screen's here).
  engine::Vector2 OnWindow(engine::Vector2 canvas) { return world.engine().screen().CanvasToScreen(canvas); }
  engine::Vector2 CentreOf(const std::string& path) {
    engine::GameObject* object = engine::FindGameObject("GamePlayUI")->FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    auto element = engine::UILayout::Resolve(*object);
    EXPECT_TRUE(element.has_value()) << path;
    return OnWindow(element ? element->CanvasCenter() : engine::Vector2{});
  }

  // A finger's tap as SDL reports it: the touch, and the mouse click it makes of the touch,
  // with the touch or, as some systems send it, after the finger has gone.
  void Touch(engine::Vector2 at, SDL_FingerID finger = 3, bool lateClick = false) {
    Finger(SDL_FINGERDOWN, at, finger);
    if (!lateClick) TouchClick(SDL_MOUSEBUTTONDOWN, at);
    world.Step();
    Finger(SDL_FINGERUP, at, finger);
    if (!lateClick) TouchClick(SDL_MOUSEBUTTONUP, at);
    world.Step();
    if (lateClick) {
      TouchClick(SDL_MOUSEBUTTONDOWN, at);
      world.Step();
      TouchClick(SDL_MOUSEBUTTONUP, at);
    }
    world.Step(2);
  }
  void Click(engine::Vector2 at) {
    Mouse(SDL_MOUSEMOTION, at, 0);
    Mouse(SDL_MOUSEBUTTONDOWN, at, 0);
    world.Step();
    Mouse(SDL_MOUSEBUTTONUP, at, 0);
    world.Step(3);
  }

  void Finger(Uint32 type, engine::Vector2 at, SDL_FingerID finger) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / static_cast<float>(world.engine().screen().width());
    e.tfinger.y = at.y / static_cast<float>(world.engine().screen().height());
    SDL_PushEvent(&e);
  }

 private:
  static void TouchClick(Uint32 type, engine::Vector2 at) {
    if (type == SDL_MOUSEBUTTONDOWN) Mouse(SDL_MOUSEMOTION, at, SDL_TOUCH_MOUSEID);
    Mouse(type, at, SDL_TOUCH_MOUSEID);
  }
  static void Mouse(Uint32 type, engine::Vector2 at, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = static_cast<Sint32>(at.x);
      e.motion.y = static_cast<Sint32>(at.y);
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&e);
  }
};

}  // namespace

// A finger on the table and a mouse click on it each take one bite: the click SDL makes of a
// touch is not a second one, nor is a second finger laid down meanwhile.
TEST(PlaySceneTouchWindow, ATouchAndAMouseClickEachTakeOneBite) {
  WindowMeal t;
  if (!t.Open()) {
    CARBCOURT_REQUIRE_WINDOW(t.world);
    FAIL() << "the meal did not start";
  }
  const engine::Vector2 table = t.OnWindow({960.0f, 620.0f});
  ASSERT_EQ(WindowMeal::Bites(), 0);

  t.Touch(table);
  EXPECT_EQ(WindowMeal::Bites(), 1);
  t.Touch(table, 4, true);
  EXPECT_EQ(WindowMeal::Bites(), 2);
  t.Click(table);
  EXPECT_EQ(WindowMeal::Bites(), 3);
  t.Touch(table, 5);
  t.Click(table);
  t.Touch(table, 6, true);
  EXPECT_EQ(WindowMeal::Bites(), 6);

  // Two fingers at once are one press: the second is not the pointer.
  const engine::Vector2 aside = t.OnWindow({700.0f, 700.0f});
  t.Finger(SDL_FINGERDOWN, table, 21);
  t.Finger(SDL_FINGERDOWN, aside, 22);
  t.world.Step();
  t.Finger(SDL_FINGERUP, aside, 22);
  t.world.Step();
  t.Finger(SDL_FINGERUP, table, 21);
  t.world.Step(3);
  EXPECT_EQ(WindowMeal::Bites(), 7);
}

// The screens' buttons answer a finger as they answer the mouse: pause, resume, the side dish.
TEST(PlaySceneTouchWindow, TheScreensButtonsWorkByTouch) {
  WindowMeal t;
  if (!t.Open()) {
    CARBCOURT_REQUIRE_WINDOW(t.world);
    FAIL() << "the meal did not start";
  }
  t.Touch(t.CentreOf("Button/Button_Pause"));
  EXPECT_EQ(WindowMeal::Session().eGameSession, EGameSession::Pause);
  t.Touch(t.CentreOf("PausePanel/Title/Button_ReturnGame"));
  EXPECT_EQ(WindowMeal::Session().eGameSession, EGameSession::Eat);

  PlayerController& diner = *WindowMeal::Session().playerController;
  const int pieces = diner.PiecesLeft();
  t.Touch(t.CentreOf("EatPanel/Button_XiaoCai"));
  EXPECT_EQ(diner.PiecesLeft(), pieces - 1);
  t.Click(t.CentreOf("EatPanel/Button_XiaoCai"));
  EXPECT_EQ(diner.PiecesLeft(), pieces - 2);

  t.Touch(t.CentreOf("Button/Button_Pause"));
  t.Touch(t.CentreOf("PausePanel/BKImage/Button/Button_RestartGame"));
  t.world.Step();
  EXPECT_EQ(WindowMeal::Session().eGameSession, EGameSession::Ready);
  EXPECT_EQ(WindowMeal::Bites(), 0);
}
