#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "session/PlayerData.h"
#include "support/CourtFixture.h"
#include "tribunal/QTEController.h"
#include "tribunal/QTEController_1_2.h"
#include "tribunal/QTEController_5.h"
#include "tribunal/QTESButtonController.h"
#include "tribunal/QTESComController.h"
#include "tribunal/QTESliderRailController.h"
#include "tribunal/RadialFillController.h"
#include "tribunal/TribunalController.h"

using testing_support::CourtFixture;
using EGameSession = GamePlayManager::EGameSession;

namespace {

// A court with the Perfect plea taken, showing only the game asked for, past its lead-in.
struct GameFixture {
  CourtFixture t;
  std::string name;

  explicit GameFixture(const std::string& game, std::uint64_t seed = 1) : t(seed), name(game) {
    t.OpenCourt();
    t.Plead("Button_完美");
    Show();
    t.StepPastLeadIn();
  }

  // Hides whatever the court drew and shows this game afresh (its enable step runs).
  void Show() {
    for (const auto& other : t.court().qteObjects) other->SetActive(false);
    t.game(name).SetActive(true);
    t.world.Step();
  }
  QTEController& qte() { return t.qte(name); }
  engine::GameObject& child(const std::string& path) { return *t.game(name).FindChild(path); }
};

// One frame of pointer input at a world point, then the expected state after the frame.
enum class Pointer { None, Down, Move, Up };
struct PointerFrame {
  Pointer action = Pointer::None;
  engine::Vector2 at{};
};

void Feed(CourtFixture& t, const PointerFrame& frame) {
  switch (frame.action) {
    case Pointer::Down: t.PointerDownAt(frame.at); break;
    case Pointer::Move: t.PointerMoveTo(frame.at); break;
    case Pointer::Up: t.PointerUpAt(frame.at); break;
    case Pointer::None: break;
  }
  t.world.Step();
}

}  // namespace

// The rail games: a press anywhere grabs the slider, which keeps its distance to the pointer,
// stays in its range, and counts a step only at the shown point; a release lets go.
TEST(QTESliderRail, GrabsAnywhereKeepsTheGrabOffsetStaysInRangeAndCountsOnlyTheShownPoint) {
  struct Row {
    PointerFrame input;
    float slider;  // slider x (across) after the frame
    bool dragging;
    int goal;  // GoalCount one frame later (the judgement may run before the slider moves)
  };
  // Point 1 (x -2.5) shown first; the range is -3.5..3.5.
  const Row rows[] = {
      {{Pointer::Down, {2.0f, 1.5f}}, 0.0f, true, 0},    // far from the slider: still grabbed
      {{Pointer::Move, {1.0f, -2.0f}}, -1.0f, true, 0},  // keeps its 2-unit offset; y ignored
      {{Pointer::Move, {0.4f, 1.0f}}, -1.6f, true, 0},
      {{Pointer::Move, {-0.6f, 1.0f}}, -2.6f, true, 1},  // reaches point 1: one step, point 2 shown
      {{Pointer::Move, {-9.0f, 1.0f}}, -3.5f, true, 1},  // clamped; point 1 is hidden now: nothing
      {{Pointer::None, {}}, -3.5f, true, 1},             // held still: nothing more
      {{Pointer::Move, {9.0f, 1.0f}}, 3.5f, true, 2},    // clamped at the right end, at point 2
      {{Pointer::Up, {9.0f, 1.0f}}, 3.5f, false, 2},
      {{Pointer::Move, {0.0f, 1.0f}}, 3.5f, false, 2},  // let go: the slider stays
  };
  GameFixture g("自我暗示_疑虑");
  auto& controller = static_cast<QTEController_1_2&>(g.qte());
  controller._promptPoint_1->SetActive(true);
  controller._promptPoint_2->SetActive(false);
  auto& slider = *g.child("SliderRail").GetComponent<QTESliderRailController>();
  const int clicks = g.t.Played("SFX_点击");
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Feed(g.t, rows[i].input);
    EXPECT_NEAR(slider.transform().position().x, rows[i].slider, 1e-4f);
    EXPECT_FLOAT_EQ(slider.transform().position().y, 0.0f);
    EXPECT_EQ(slider.isDragging, rows[i].dragging);
    g.t.world.Step();
    EXPECT_EQ(controller.GoalCount, rows[i].goal);
  }
  EXPECT_EQ(g.t.Played("SFX_点击") - clicks, 1);  // one click sound for the one press
}

TEST(QTESliderRail, TheUpAndDownRailFollowsTheYAxisWithinFourUnits) {
  GameFixture g("努力呼吸_喝水");
  auto& controller = static_cast<QTEController_1_2&>(g.qte());
  controller._promptPoint_1->SetActive(true);  // the upper point
  controller._promptPoint_2->SetActive(false);
  engine::GameObject& slider = g.child("SliderRail");
  Feed(g.t, {Pointer::Down, {-3.0f, -1.0f}});
  Feed(g.t, {Pointer::Move, {5.0f, 9.0f}});
  EXPECT_FLOAT_EQ(slider.transform().position().y, 4.0f);
  EXPECT_FLOAT_EQ(slider.transform().position().x, 0.0f);
  g.t.world.Step();
  EXPECT_EQ(controller.GoalCount, 1);
  Feed(g.t, {Pointer::Move, {5.0f, -20.0f}});
  EXPECT_FLOAT_EQ(slider.transform().position().y, -4.0f);
  g.t.world.Step();
  EXPECT_EQ(controller.GoalCount, 2);
}

// A hold whose release fell into a pause must not leave the slider following a free pointer.
TEST(QTESliderRail, AReleaseMissedWhilePausedEndsTheDrag) {
  GameFixture g("自我暗示_疑虑");
  engine::GameObject& slider = g.child("SliderRail");
  Feed(g.t, {Pointer::Down, {0.0f, 0.0f}});
  g.t.session().ChangeGameSessionAndUI(EGameSession::Pause);
  Feed(g.t, {Pointer::Up, {0.0f, 0.0f}});
  g.t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
  Feed(g.t, {Pointer::Move, {2.0f, 0.0f}});
  Feed(g.t, {Pointer::Move, {3.0f, 0.0f}});
  EXPECT_FLOAT_EQ(slider.transform().position().x, 0.0f);
}

// The press game: one step per press, none while held; pointer and keys alike; nothing during
// the lead-in, while paused or after the game is decided.
TEST(QTESButton, EachPressCountsOnceAndOnlyWhileTheGameRuns) {
  GameFixture g("下咽_干瞪眼");
  QTEController& game = g.qte();
  auto& button = *g.child("Button").GetComponent<QTESButtonController>();
  struct Row {
    const char* what;
    std::function<void(CourtFixture&)> input;
    int goal;
    bool pressedPicture;
  };
  const Row rows[] = {
      {"press",
       [](CourtFixture& t) {
         t.PointerDownAt({5.0f, -3.0f});
       },
       1, true},
      {"held", [](CourtFixture&) {}, 1, true},
      {"held on", [](CourtFixture&) {}, 1, true},
      {"release",
       [](CourtFixture& t) {
         t.PointerUpAt({5.0f, -3.0f});
       },
       1, false},
      {"press again",
       [](CourtFixture& t) {
         t.PointerDownAt({0.0f, 0.0f});
       },
       2, true},
      {"release",
       [](CourtFixture& t) {
         t.PointerUpAt({0.0f, 0.0f});
       },
       2, false},
      {"space", [](CourtFixture& t) { t.world.PressKey(engine::KeyCode::Space); }, 3, true},
      {"space held", [](CourtFixture&) {}, 3, true},
      {"space up", [](CourtFixture& t) { t.world.ReleaseKey(engine::KeyCode::Space); }, 3, false},
      {"pad A tapped within a frame", [](CourtFixture& t) { t.world.TapKey(engine::KeyCode::GamepadA); }, 4,
       false},
      {"tap again", [](CourtFixture& t) { t.world.TapKey(engine::KeyCode::Return); }, 5, false},
  };
  const int sounds = g.t.Played("SFX_点击按钮");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.input(g.t);
    g.t.world.Step();
    EXPECT_EQ(game.GoalCount, row.goal);
    EXPECT_EQ(button._downImageCN->activeSelf(), row.pressedPicture);
    EXPECT_NE(button._upImageCN->activeSelf(), row.pressedPicture);
  }
  EXPECT_EQ(g.t.Played("SFX_点击按钮") - sounds, 5);

  // Paused: nothing counts.
  g.t.session().ChangeGameSessionAndUI(EGameSession::Pause);
  g.t.world.PointerDown({100.0f, 100.0f});
  g.t.world.Step();
  g.t.world.PointerUp({100.0f, 100.0f});
  g.t.world.Step();
  EXPECT_EQ(game.GoalCount, 5);
  g.t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);

  // Shown again: the lead-in ignores presses.
  g.Show();
  for (int i = 0; i < 30; ++i) {
    g.t.world.PointerDown({100.0f, 100.0f});
    g.t.world.Step();
    g.t.world.PointerUp({100.0f, 100.0f});
    g.t.world.Step();
  }
  EXPECT_FALSE(game.IsStart);
  EXPECT_EQ(game.GoalCount, 0);
}

// The dial: clockwise turning gathers degrees, a full turn is a step; counter-clockwise adds
// nothing until more than half a turn past the reference, then the short clockwise way counts.
TEST(QTESComDial, FullClockwiseTurnsCountAndTheHalfTurnRuleHolds) {
  GameFixture g("思考人生的意义_闭目养神");
  auto& dial = *g.child("Dial").GetComponent<QTESComController>();
  const engine::Vector3 centre = dial.transform().position();
  auto at = [&centre](float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return engine::Vector2{centre.x + 2.0f * std::cos(r), centre.y + 2.0f * std::sin(r)};
  };
  dial.totalRotation = 0.0f;
  dial.lastFrameAngle = 0.0f;
  struct Row {
    Pointer action;
    float degrees;
    float total;
    float reference;
    int goal;
  };
  const Row rows[] = {
      {Pointer::Down, 0.0f, 0.0f, 0.0f, 0},
      {Pointer::Move, -90.0f, 90.0f, -90.0f, 0},
      {Pointer::Move, -180.0f, 180.0f, 180.0f, 0},  // atan2 reads -180 as 180
      {Pointer::Move, 90.0f, 270.0f, 90.0f, 0},
      {Pointer::Move, 0.0f, 0.0f, 0.0f, 1},          // a full turn: one step, the rest starts at 0
      {Pointer::Move, 90.0f, 0.0f, 0.0f, 1},         // counter-clockwise: nothing
      {Pointer::Move, 170.0f, 0.0f, 0.0f, 1},        // still within half a turn
      {Pointer::Move, -170.0f, 170.0f, -170.0f, 1},  // past half a turn: the short way back counts
      {Pointer::Up, -170.0f, 170.0f, -170.0f, 1},
      {Pointer::Move, -10.0f, 170.0f, -170.0f, 1},  // not held: nothing
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Feed(g.t, {rows[i].action, at(rows[i].degrees)});
    EXPECT_NEAR(dial.totalRotation, rows[i].total, 0.05f);
    EXPECT_NEAR(dial.lastFrameAngle, rows[i].reference, 0.05f);
    EXPECT_EQ(g.qte().GoalCount, rows[i].goal);
  }

  // The rest carries over to the next showing: 170 gathered, 190 more make the first step.
  g.Show();
  EXPECT_FLOAT_EQ(dial.transform().rotation(), 0.0f);
  g.t.StepPastLeadIn();
  EXPECT_NEAR(dial.totalRotation, 170.0f, 0.05f);
  Feed(g.t, {Pointer::Down, at(-170.0f)});
  Feed(g.t, {Pointer::Move, at(-270.0f)});
  EXPECT_EQ(g.qte().GoalCount, 0);
  Feed(g.t, {Pointer::Move, at(-361.0f)});
  EXPECT_EQ(g.qte().GoalCount, 1);
}

TEST(QTESComDial, SteadyCounterClockwiseCirclingAlsoGathersSteps) {
  GameFixture g("思考人生的意义_闭目养神");
  auto& dial = *g.child("Dial").GetComponent<QTESComController>();
  const engine::Vector3 centre = dial.transform().position();
  dial.totalRotation = 0.0f;
  dial.lastFrameAngle = 0.0f;
  for (int i = 0; i <= 36 * 3; ++i) {
    const float r = 10.0f * static_cast<float>(i) * engine::kDeg2Rad;
    const engine::Vector2 at{centre.x + 2.0f * std::cos(r), centre.y + 2.0f * std::sin(r)};
    Feed(g.t, {i == 0 ? Pointer::Down : Pointer::Move, at});
    if (g.qte()._isComlect) break;
  }
  // Three counter-clockwise turns gather a little under three clockwise steps' worth.
  EXPECT_GE(g.qte().GoalCount + (g.qte()._isComlect ? 3 : 0), 2);
}

// The cursor game: the hit test takes 1.05 exactly; presses in the lead-in and after the first
// are ignored; a key counts only at speed 1 or more.
TEST(QTECursor, HitDistanceIsInclusiveAtExactlyOnePointZeroFive) {
  struct Case {
    const char* what;
    bool nudgeOut;  // the cursor one float step beyond 1.05
    bool hit;
  };
  const Case cases[] = {{"exactly 1.05", false, true}, {"just beyond", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture g("发呆_想象未来");
    auto& game = static_cast<QTEController_5&>(g.qte());
    const float h = 0.5f;
    float x = h + QTEController_5::kHitDistance;
    if (c.nudgeOut) x = std::nextafter(x, 100.0f);
    // The cursor rests on its right turning point: this frame's move leaves it there.
    game._hitArea->transform().SetPosition({h, 1.0f, 0.0f});
    game._promptPoint_22->transform().SetPosition({x, 1.0f, 0.0f});
    game._cursor->transform().SetPosition({x, 1.0f, 0.0f});
    game._isMovingRight = true;
    const int perfect = g.t.Played("SFX_完美");
    g.t.PointerDownAt({-7.0f, -4.0f});
    g.t.world.Step();
    EXPECT_TRUE(game.isDOWN);
    EXPECT_FLOAT_EQ(game._cursorSpeed, 0.0f);
    EXPECT_EQ(game.IsGoalCount, c.hit);
    EXPECT_EQ(game._isComlect, c.hit);
    EXPECT_EQ(g.t.Played("SFX_完美") - perfect, c.hit ? 1 : 0);
    g.t.PointerUpAt({-7.0f, -4.0f});
    g.t.world.StepSeconds(1.05);
    EXPECT_EQ(g.t.court().hasResult(), !c.hit);
    EXPECT_EQ(g.t.court()._resultText->text, c.hit ? "" : "败诉…");
  }
}

TEST(QTECursor, WaitsThroughTheLeadInTakesOnePressAndKeysOnlyAtSpeed) {
  GameFixture g("发呆_想象未来");
  auto& game = static_cast<QTEController_5&>(g.qte());
  g.Show();  // a fresh showing: the lead-in again
  EXPECT_FLOAT_EQ(game._cursor->transform().position().x, 0.0f);
  g.t.world.TapKey(engine::KeyCode::Space);
  g.t.world.Step();
  g.t.PointerDownAt({0.0f, 0.0f});
  g.t.world.Step();
  g.t.PointerUpAt({0.0f, 0.0f});
  g.t.world.Step();
  EXPECT_FALSE(game.isDOWN);
  EXPECT_FLOAT_EQ(game._cursor->transform().position().x, 0.0f);  // waits at the centre

  g.t.StepPastLeadIn();
  g.t.world.Step(5);
  EXPECT_GT(game._cursor->transform().position().x, 0.0f);  // off to the right on its first showing

  // Below speed 1 a key is ignored; the pointer is not.
  game._minSpeed = 0.2f;
  game._maxSpeed = 0.2f;
  game._cursorSpeed = 0.2f;
  g.t.world.TapKey(engine::KeyCode::Space);
  g.t.world.Step();
  EXPECT_FALSE(game.isDOWN);
  game._hitArea->transform().SetPosition({-8.0f, 1.0f, 0.0f});  // out of reach: the press misses
  g.t.PointerDownAt({0.0f, 0.0f});
  g.t.world.Step();
  EXPECT_TRUE(game.isDOWN);
  EXPECT_FALSE(game.IsGoalCount);
  const float stoppedAt = game._cursor->transform().localPosition().x;  // the miss shakes the game
  game._hitArea->transform().SetPosition(game._cursor->transform().position());
  g.t.PointerUpAt({0.0f, 0.0f});
  g.t.world.Step();
  g.t.PointerDownAt({0.0f, 0.0f});  // a second press changes nothing, even on the hit area now
  g.t.world.Step();
  EXPECT_FALSE(game.IsGoalCount);
  EXPECT_FLOAT_EQ(game._cursor->transform().localPosition().x, stoppedAt);
}

// The base: the time label shows the plain limit, then one decimal, and "0" at the end; a goal
// reached in the frame the time runs out is a loss.
TEST(QTEController, TimeLabelCountsDownAndAGoalInTheLastFrameIsALoss) {
  GameFixture g("下咽_干瞪眼");
  g.Show();
  QTEController& game = g.qte();
  const float limit = g.t.tables.player.dataList_Players[0].qte_3_PC;  // "简单"
  EXPECT_EQ(game._timeText->text, fmt::format("{}", limit));
  g.t.StepPastLeadIn();
  g.t.world.Step();
  EXPECT_EQ(game._timeText->text, fmt::format("{:.1f}", game._time));

  game._time = 0.01f;   // runs out in the next frame
  game.GoalCount = 19;  // one press short of the goal
  g.t.PointerDownAt({0.0f, 0.0f});
  g.t.world.Step();
  EXPECT_FALSE(game._isComlect);
  EXPECT_FALSE(game.IsStart);
  EXPECT_EQ(game._timeText->text, "0");
  g.t.world.StepSeconds(1.05);
  EXPECT_TRUE(g.t.court().hasResult());
  EXPECT_EQ(g.t.court()._resultText->text, "败诉…");
}

// The display names: the first showing shows name 1, a second showing in the same court the
// other name, a third keeps the label.
TEST(QTEController, DisplayNamesAlternateWithinACourt) {
  GameFixture g("自我暗示_疑虑");
  QTEController& game = g.qte();
  EXPECT_EQ(game._gameNameText->text, "自我暗示");
  EXPECT_TRUE(game.IsShownGameName_1);
  g.Show();
  EXPECT_EQ(game._gameNameText->text, "疑虑");
  g.Show();
  EXPECT_EQ(game._gameNameText->text, "疑虑");
}

// The ring eases toward each new fill: each frame closes frame time × 7 of the gap.
TEST(RadialFill, EasesTowardTheGoalFraction) {
  GameFixture g("下咽_干瞪眼");
  auto& ring = *g.child("BK/F").GetComponent<RadialFillController>();
  g.qte().GoalCount = 5;  // a quarter of 20
  g.t.world.Step();
  g.t.world.Step();
  EXPECT_FLOAT_EQ(ring.fillAmount, 0.25f);
  const float before = ring.currentFillAmount();
  g.t.world.Step();
  EXPECT_NEAR(ring.currentFillAmount(), before + (0.25f - before) * (7.0f / 60.0f), 1e-5f);
  EXPECT_FLOAT_EQ(ring.radialFillMaterial->GetFloat("_FillAmount"), ring.currentFillAmount());
}
