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

// The first level with --seed 38: the meal fills the gauge with brisk taps and the court opens at
// frame ~511; the Perfect plea draws, in this order, the press game, the up-and-down rail and
// the cursor game.
std::string FillTheGaugeAndPleadPerfect() {
  std::string s;
  for (int i = 0; i < 46; ++i) s += "at " + std::to_string(150 + 8 * i) + " tap 960 620\n";
  s += "at 540 click Tribunal/Canvas/Button/Background/Button_完美\n";
  return s;
}

// Plays the three games by pointer, as a player would.
std::string PlayThreeGames() {
  std::string s;
  // The press game runs from frame ~636: twenty-two taps anywhere.
  for (int i = 0; i < 22; ++i) s += "at " + std::to_string(645 + 4 * i) + " tap 960 540\n";
  // The rail runs from frame ~816: grab it and drag it up and down past both prompt points.
  s += "at 825 pointer down world 0 0\n";
  int f = 829;
  for (int i = 0; i < 14; ++i, f += 4)
    s += "at " + std::to_string(f) + " pointer move world 0 " + (i % 2 ? "-3.4" : "3.4") + "\n";
  s += "at " + std::to_string(f) + " pointer up\n";
  // The cursor game: the cursor crosses the hit area at frame ~1435.
  s += "at 1435 tap 960 900\n";
  return s;
}

std::vector<Json> PlayCourt(const TempFolder& folder, const std::string& script) {
  testing_support::ScriptedRun run = RunScript(folder.path(), "--seed 38 --level 简单", script);
  EXPECT_EQ(run.exitCode, 0);
  return run.dumps;
}

std::vector<std::string> Sounds(const std::vector<Json>& dumps) {
  std::vector<std::string> out;
  for (const Json& d : dumps) {
    for (const Json& s : d["sounds"]) {
      const std::string clip = s["clip"];
      out.push_back(clip.substr(clip.rfind('/') + 1));
    }
  }
  return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// A court won by playing its games: the carb coma is emptied, the verdict sounds and the meal
// goes on (more bites are taken).
TEST(Court, AWonCourtEmptiesTheCarbComaAndTheMealGoesOn) {
  TempFolder folder;
  std::string script = FillTheGaugeAndPleadPerfect() + PlayThreeGames();
  script += "at 600 dump\nat 1440 dump\nat 1540 dump\n";
  script += "at 1560 tap 960 620\nat 1600 tap 960 620\nat 1640 dump\nat 1640 quit\n";
  const std::vector<Json> dumps = PlayCourt(folder, script);
  ASSERT_EQ(dumps.size(), 4u);

  const Json& inCourt = *DumpFields(dumps[0], "TribunalController");
  EXPECT_EQ(inCourt["IsPerfect"], true);
  EXPECT_EQ((*DumpFields(dumps[0], "GamePlayManager"))["eGameSession"], "Tribunal");

  const Json& lastGame = *DumpFields(dumps[1], "TribunalController");
  EXPECT_EQ(lastGame["QteCount"], 2);
  EXPECT_EQ((*DumpFields(dumps[1], "QTEController_5"))["IsGoalCount"], true);

  const Json& back = *DumpFields(dumps[2], "GamePlayManager");
  EXPECT_EQ(back["eGameSession"], "Eat");
  EXPECT_EQ(back["isInTribunal"], false);
  EXPECT_EQ((*DumpFields(dumps[2], "TribunalController"))["_enterTribunalCount"], 1);
  const Json& diner = *DumpFields(dumps[2], "PlayerController");
  EXPECT_EQ(diner["YunTanVaule"], 0.0);
  const std::vector<std::string> sounds = Sounds(dumps);
  EXPECT_TRUE(Contains(sounds, "SFX_一审通过"));
  EXPECT_FALSE(Contains(sounds, "SFX_失败"));

  const Json& later = *DumpFields(dumps[3], "PlayerController");
  EXPECT_EQ((*DumpFields(dumps[3], "GamePlayManager"))["eGameSession"], "Eat");
  EXPECT_EQ(later["CurrentCompleteGameValue"].get<int>(), diner["CurrentCompleteGameValue"].get<int>() + 2);
}

// A court lost: the Perfect plea is taken but the press game is left alone until its time runs
// out; the failed panel shows the lawsuit reason.
TEST(Court, ALostCourtEndsOnTheFailedPanelWithTheLawsuitReason) {
  TempFolder folder;
  std::string script = FillTheGaugeAndPleadPerfect();
  script += "at 1200 dump\nat 1260 dump\nat 1260 quit\n";
  const std::vector<Json> dumps = PlayCourt(folder, script);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ((*DumpFields(dumps[0], "TribunalController"))["resultText"], "败诉…");
  const Json& session = *DumpFields(dumps[1], "GamePlayManager");
  EXPECT_EQ(session["eGameSession"], "Failed");
  EXPECT_EQ(session["IsFailed_胃胜诉"], true);
  EXPECT_EQ(session["IsFailed_晕碳"], false);
  const Json* reason = DumpFields(dumps[1], "Text", "GamePlayUI/FailedPanel/BK/NR/Reason");
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ((*reason)["text"], "胃打赢了官司，禁止进食");
  EXPECT_TRUE(Contains(Sounds(dumps), "SFX_失败"));
}
