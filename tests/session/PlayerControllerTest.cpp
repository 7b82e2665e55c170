#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "scenes/GamePlayScene.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"
#include "session/PlayerController.h"
#include "session/YunTanValueController.h"
#include "support/PlaySceneFixture.h"
#include "support/TestWorld.h"

using EGameSession = GamePlayManager::EGameSession;
using Grade = EasyStateMachine::EStateMachineType;

namespace {

using Meal = testing_support::PlaySceneFixture;

}  // namespace

TEST(PlayerController, ThePressGivesOneBiteAFrameLaterAndGameKeysGiveNone) {
  Meal t;
  ASSERT_EQ(t.session().eGameSession, EGameSession::Eat);
  t.world.TapKey(engine::KeyCode::A);
  t.world.Step();
  EXPECT_EQ(t.diner().CurrentCompleteGameValue, 0);
  t.world.Step();
  EXPECT_EQ(t.diner().CurrentCompleteGameValue, 1);
  EXPECT_NEAR(t.diner().yuntanZ, 3.0f, 0.1f);  // less a frame of decay
  for (engine::KeyCode reserved : {engine::KeyCode::F1, engine::KeyCode::F11}) {
    t.world.TapKey(reserved);
    t.world.Step(3);
  }
  EXPECT_EQ(t.diner().CurrentCompleteGameValue, 1);
  // The back key pauses the meal and resumes it: Esc there and a pad's B back.
  t.world.TapKey(engine::KeyCode::Escape);
  t.world.Step(3);
  EXPECT_EQ(t.session().eGameSession, EGameSession::Pause);
  t.world.TapKey(engine::KeyCode::GamepadB);
  t.world.Step(3);
  ASSERT_EQ(t.session().eGameSession, EGameSession::Eat);
  EXPECT_EQ(t.diner().CurrentCompleteGameValue, 1);
  t.world.TapKey(engine::KeyCode::GamepadA);  // a pad button is a key
  t.world.Step(3);
  EXPECT_EQ(t.diner().CurrentCompleteGameValue, 2);
}

TEST(PlayerController, TheRiseFollowsThePendingLoadAfterTheRowsDelay) {
  Meal t;
  t.diner().SetYunTanVaule(30.0f);
  t.diner().yuntanZ = 30.0f;
  t.row().YunTanIncreaseValue = 10;
  t.diner().YunTanIncreaseValue = 10;
  t.Bite();
  EXPECT_NEAR(t.diner().yuntanZ, 40.0f, 0.2f);
  EXPECT_LT(t.diner().YunTanVaule(), 30.0f);  // only decays until the rise lands
  t.world.StepSeconds(0.5);
  EXPECT_GT(t.diner().YunTanVaule(), 36.0f);
  EXPECT_LT(t.diner().YunTanVaule(), 40.0f);  // the load as it stood, decay since the bite included
}

// Idle after a bite: the boost grows 2 per idle second up to 10, then holds at 9; a bite takes 2.
TEST(PlayerController, TheIdleDecayBoostClimbsHoldsAndFallsWithBites) {
  Meal t;
  t.Bite();
  ASSERT_FLOAT_EQ(t.diner().idleBoost(), 0.0f);
  const float expected[] = {2.0f, 4.0f, 6.0f, 8.0f, 10.0f};
  for (float boost : expected) {
    int frames = 0;
    const float before = t.diner().idleBoost();
    while (t.diner().idleBoost() == before && frames < 70) {
      t.world.Step();
      ++frames;
    }
    EXPECT_FLOAT_EQ(t.diner().idleBoost(), boost);
    EXPECT_NEAR(frames, 60, 1);  // a full idle second each, the count restarting at every step
  }
  t.world.Step(3);
  EXPECT_FLOAT_EQ(t.diner().idleBoost(), 9.0f);
  t.Bite();
  EXPECT_FLOAT_EQ(t.diner().idleBoost(), 7.0f);
}

TEST(PlayerController, StressGradesFollowTheValueOneStepAFrame) {
  Meal t;
  t.row().YunTanDescentRate = 0.0f;
  t.diner().SetYunTanVaule(40.0f);  // S3 exactly
  t.world.Step();
  EXPECT_EQ(t.diner().PlayerState(), Grade::S2);
  t.world.Step();
  EXPECT_EQ(t.diner().PlayerState(), Grade::S3);
  t.diner().SetYunTanVaule(95.0f);
  t.world.Step(2);
  EXPECT_EQ(t.diner().PlayerState(), Grade::S5);
  t.diner().SetYunTanVaule(39.9f);
  t.world.Step();
  EXPECT_EQ(t.diner().PlayerState(), Grade::S4);
}

TEST(PlayerController, OneBiteWinsALevelOfOneBite) {
  Meal t;
  t.diner().MaxCompleteGameValue = 1;
  t.row().CompleteGameValue = 1;
  t.Bite();
  EXPECT_EQ(t.session().eGameSession, EGameSession::Win);
  EXPECT_NEAR(t.diner().yuntanZ, 3.0f, 0.1f);  // the winning bite still loads (less a frame of decay)
}

// Held at 100 from an empty bar at 60 frames a second, the shown fill first reaches 0.99 on the
// 53rd frame: the court opens then.
TEST(YunTanValueController, TheCourtOpensOnTheFrameTheShownFillReachesTheTop) {
  Meal t;
  t.row().YunTanDescentRate = 0.0f;
  YunTanValueController& gauge = *engine::FindObjectOfType<YunTanValueController>();
  int frames = 0;
  while (t.session().eGameSession == EGameSession::Eat && frames < 100) {
    t.diner().SetYunTanVaule(100.0f);
    t.world.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 53);
  EXPECT_EQ(t.session().eGameSession, EGameSession::Tribunal);
  EXPECT_EQ(t.session().CurrentTrialCount, 2);
  EXPECT_FLOAT_EQ(gauge.CurrentFillAmount, 0.0f);
  EXPECT_TRUE(t.session().isInTribunal);
}
