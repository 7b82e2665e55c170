#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using testing_support::RunGame;
using testing_support::TempFolder;
using testing_support::WriteFileText;
using Json = nlohmann::ordered_json;

namespace {

const Json* Fields(const Json& objects, const std::string& type) {
  for (const Json& object : objects) {
    for (const Json& c : object["components"]) {
      if (c["type"] == type) return &c["fields"];
    }
  }
  return nullptr;
}

const Json* Object(const Json& dump, const std::string& path) {
  for (const Json& object : dump["objects"]) {
    if (object["path"] == path) return &object;
  }
  return nullptr;
}

}  // namespace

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
  for (int i = 0; i < 52; ++i) script += "at " + std::to_string(260 + 30 * i) + " tap 960 620\n";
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
  WriteFileText(folder / "flow.txt", script);
  int exitCode = -1;
  std::istringstream out(RunGame(
      "--headless --script " + (folder / "flow.txt").string() + " --data-dir " + (folder / "data").string(),
      &exitCode, true));
  std::vector<Json> dumps;
  for (std::string line; std::getline(out, line);) {
    if (!line.empty() && line.front() == '{') dumps.push_back(Json::parse(line));
  }
  ASSERT_EQ(exitCode, 0);
  ASSERT_EQ(dumps.size(), 6u);
  std::vector<std::string> scenes;
  for (const Json& d : dumps) scenes.push_back(d["scene"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Load", "Main", "GamePlay", "GamePlay", "Main", "GamePlay"}));

  const Json* won = Fields(dumps[3]["objects"], "GamePlayManager");
  ASSERT_NE(won, nullptr);
  EXPECT_EQ((*won)["eGameSession"], "Win");
  EXPECT_EQ((*won)["LevelName"], "简单");

  // Back on the level list, the second level's lock is gone and the third's is not.
  const Json* list = Object(dumps[4], "MainMenu/Canvas/LevelPanel");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE((*list)["active"]);
  EXPECT_FALSE((*Object(dumps[4], "MainMenu/Canvas/LevelPanel/Button_Level/Button_常规/Mask"))["activeSelf"]);
  EXPECT_TRUE((*Object(dumps[4], "MainMenu/Canvas/LevelPanel/Button_Level/Button_猎奇/Mask"))["activeSelf"]);

  const Json* next = Fields(dumps[5]["objects"], "GamePlayManager");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ((*next)["LevelName"], "常规");
  const Json* data = Fields(dumps[5]["persistent"], "DataManager");
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE((*data)["IsCNLanguage"]);
}
