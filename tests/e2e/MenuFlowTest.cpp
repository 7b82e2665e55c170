/*
 * Plays one long headless session from a single script and checks the state at six moments. The
 * script is built in full and run once; only then are its dumps read, by index in the order the
 * script asks for them, so adding or moving a dump line shifts the numbers used in the checks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using testing_support::DumpFields;
using testing_support::DumpObject;
using testing_support::RunScript;
using testing_support::TempFolder;
using Json = nlohmann::ordered_json;

// A player's round trip: the loading screen, the menu, the first level won by tapping, back on the
// level list with the second level open, the language switched to Japanese, the second level.
TEST(MenuFlow, LaunchWinTheFirstLevelComeBackSwitchToJapaneseAndStartTheNext) {
  TempFolder folder;
  std::string script =
      "at 80 dump\n"
      "at 100 dump\n"
      "at 100 click MainMenu/Canvas/Button/1/Button_Start\n"
      "at 105 click MainMenu/Canvas/LevelPanel/Button_Level/Button_简单/Button\n"
      "at 110 dump\n";
  // Taps run from frame 260 to 260 + 30 * 51 = 1790, ahead of the dump at 1900. That is two more
  // than the fifty bites the level takes, paced slowly enough that the carb gauge doesn't fill
  // first.
  for (int i = 0; i < 52; ++i) script += "at " + std::to_string(260 + 30 * i) + " tap 960 620\n";
  // The dump at 1960 has to come before Button_Back at 1965, as it must catch the level panel
  // still open.
  script +=
      "at 1900 dump\n"
      "at 1950 click GamePlayUI/WinPanel/BK/NR/Button/Button_SelectLevel\n"
      "at 1960 dump\n"
      "at 1965 click MainMenu/Canvas/LevelPanel/Button_Back\n"
      "at 1970 click MainMenu/Canvas/Button/1/Button_Setting\n"
      "at 1975 click MainMenu/Canvas/SettingPanel/BK/Button_LanguageR\n"
      "at 1980 click MainMenu/Canvas/SettingPanel/BK/Button_Close\n"
      "at 1985 click MainMenu/Canvas/Button/1/Button_Start\n"
      "at 1990 click MainMenu/Canvas/LevelPanel/Button_Level/Button_常规/Button\n"
      "at 2000 dump\n"
      "at 2000 quit\n";
  testing_support::ScriptedRun run = RunScript(folder.path(), "", script, true);
  const std::vector<Json>& dumps = run.dumps;
  ASSERT_EQ(run.exitCode, 0) << run.otherLines;
  // The checks below index up to dumps[5], so a run with fewer dumps must stop here.
  ASSERT_EQ(dumps.size(), 6u);
  std::vector<std::string> scenes;
  for (const Json& d : dumps) scenes.push_back(d["scene"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Load", "Main", "GamePlay", "GamePlay", "Main", "GamePlay"}));

  const Json* won = DumpFields(dumps[3], "GamePlayManager");
  ASSERT_NE(won, nullptr);
  EXPECT_EQ((*won)["eGameSession"], "Win");
  EXPECT_EQ((*won)["LevelName"], "简单");

  // Back on the level list, the second level's lock is gone and the third's is not.
  const Json* list = DumpObject(dumps[4], "MainMenu/Canvas/LevelPanel");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE((*list)["active"]);
  EXPECT_FALSE(
      (*DumpObject(dumps[4], "MainMenu/Canvas/LevelPanel/Button_Level/Button_常规/Mask"))["activeSelf"]);
  EXPECT_TRUE(
      (*DumpObject(dumps[4], "MainMenu/Canvas/LevelPanel/Button_Level/Button_猎奇/Mask"))["activeSelf"]);

  const Json* next = DumpFields(dumps[5], "GamePlayManager");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ((*next)["LevelName"], "常规");
  const Json* data = DumpFields(dumps[5], "DataManager");
  ASSERT_NE(data, nullptr);
  // The switch was pressed at 1975, before the level was picked at 1990, so this shows the choice
  // carried into the new scene.
  EXPECT_FALSE((*data)["IsCNLanguage"]);
}
