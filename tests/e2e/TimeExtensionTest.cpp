/*
 * Plays the same seeded level with and without a tap on the time button and compares the game time
 * left at the end. Play writes the input script, runs the game as its own process and boils the
 * dumps down to an ExtensionRun. The tests then compare two such runs, which holds only while the
 * tap is their sole difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using testing_support::DumpFields;
using testing_support::RunScript;
using testing_support::TempFolder;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kEndFrame = 420;

struct ExtensionRun {
  int exitCode = -1;
  std::vector<std::string> hostCalls;
  double gameTime = -1.0;
  bool buttonAvailable = true;
};

// The first level, headless, with the eating panel's "+10" pressed at frame 200 or not.
ExtensionRun Play(const std::string& host, bool press) {
  TempFolder folder;
  std::string script;
  if (press) script += "at 200 tap 710 100\n";
  // Dumps fall on frames 30 to 390 and once more on 420, just before the quit. Only the last one
  // is read.
  for (int f = 30; f < kEndFrame; f += 30) script += "at " + std::to_string(f) + " dump\n";
  script += "at " + std::to_string(kEndFrame) + " dump\nat " + std::to_string(kEndFrame) + " quit\n";
  testing_support::ScriptedRun played =
      RunScript(folder.path(), "--seed 3 --level 简单 --host " + host, script);
  ExtensionRun run;
  run.exitCode = played.exitCode;
  run.hostCalls = played.hostCalls;
  // With no dump the defaults stay, and a game time of -1 fails the check that the meal is still
  // on.
  if (played.dumps.empty()) return run;
  const Json& last = played.dumps.back();
  if (const Json* session = DumpFields(last, "GamePlayManager", "GamePlayManager")) {
    run.gameTime = (*session)["GameTime"];
  }
  if (const Json* gate = DumpFields(last, "RewardGate")) run.buttonAvailable = (*gate)["available"];
  return run;
}

}  // namespace

TEST(TimeExtension, ARewardedVideoOnTheEatingPanelAddsTenSecondsOfMealTime) {
  ExtensionRun plain = Play("sim", false);
  ExtensionRun pressed = Play("sim", true);
  ASSERT_EQ(plain.exitCode, 0);
  ASSERT_EQ(pressed.exitCode, 0);
  ASSERT_GT(plain.gameTime, 0.0) << "the meal is still on at the end of the run";
  EXPECT_EQ(std::count(pressed.hostCalls.begin(), pressed.hostCalls.end(), "ShowAD_JL"), 1);
  EXPECT_EQ(std::count(plain.hostCalls.begin(), plain.hostCalls.end(), "ShowAD_JL"), 0);
  // Both runs stop at frame 420, so the time played cancels out and the ten added seconds remain.
  EXPECT_NEAR(pressed.gameTime - plain.gameTime, 10.0, 1e-3);
  EXPECT_TRUE(pressed.buttonAvailable);
}

TEST(TimeExtension, WithoutAHostTheButtonIsGreyedOutAndThePressChangesNothing) {
  ExtensionRun plain = Play("none", false);
  ExtensionRun pressed = Play("none", true);
  ASSERT_EQ(pressed.exitCode, 0);
  EXPECT_FALSE(pressed.buttonAvailable);
  EXPECT_TRUE(pressed.hostCalls.empty()) << "no simulated host, no recorded calls";
  EXPECT_FLOAT_EQ(static_cast<float>(pressed.gameTime), static_cast<float>(plain.gameTime));
}
