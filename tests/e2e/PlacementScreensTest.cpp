#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using testing_support::DumpFields;
using testing_support::DumpShows;
using testing_support::ReadFileText;
using testing_support::RunScript;
using testing_support::ScriptedRun;
using testing_support::TempFolder;
using testing_support::WriteFileText;
using Json = nlohmann::ordered_json;

namespace {

// A fixed moment for the sign-in and the stamina, so no run reads the machine's date.
constexpr const char* kNow = "--now 2024-03-05T12:00:00+08:00";

// A headless run of `script` with a fixed seed and moment, stderr's lines kept.
ScriptedRun Play(const TempFolder& folder, const std::string& options, const std::string& script) {
  return RunScript(folder.path(), "--seed 5 " + options + " " + kNow, script, true);
}

constexpr const char* kAgree = "MainMenu/Canvas/Splansh2024/poPre/BK/Agree";
constexpr const char* kTeach = "MainMenu/Canvas/Button/1/Button_Teach";
constexpr const char* kGuideButton = "MainMenu/Canvas/TeachPanel/BK/庭审攻略";
constexpr const char* kBadge = "MainMenu/Canvas/TeachPanel/BK/庭审攻略/VideoBtn";
constexpr const char* kGuide = "MainMenu/Canvas/TeachPanel/Guide";

// The menu with the privacy pop-up agreed to and the teaching page open, looked at in frame 190.
std::string OpenTeachingPage() {
  return std::string("at 150 click ") + kAgree + "\nat 170 click " + kTeach + "\nat 190 dump\n";
}

// Then the court guide's badge pressed at frame 200, and the guide's button at frame 300 (after a
// simulated video).
std::string UnlockScript() {
  return OpenTeachingPage() + "at 200 click " + kBadge + "\nat 290 dump\nat 300 click " + kGuideButton +
         "\nat 330 dump\nat 331 quit\n";
}

}  // namespace

TEST(WatchToUnlock, AVideoUnlocksTheCourtGuideForGood) {
  TempFolder folder;
  ScriptedRun first = Play(folder, "--scene Main --host sim", UnlockScript());
  ASSERT_EQ(first.exitCode, 0) << first.otherLines;
  ASSERT_EQ(first.dumps.size(), 3u);
  const Json* before = DumpFields(first.dumps[0], "RewardGate", kBadge);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ((*before)["available"], true);
  EXPECT_TRUE(DumpShows(first.dumps[0], kBadge)) << "the guide starts locked";
  EXPECT_EQ(std::count(first.hostCalls.begin(), first.hostCalls.end(), "ShowAD_JL"), 1);
  EXPECT_FALSE(DumpShows(first.dumps[1], kBadge)) << "the watched video takes the badge away";
  EXPECT_TRUE(DumpShows(first.dumps[2], kGuide)) << "the unlocked button opens the guide";
  Json prefs = Json::parse(ReadFileText(folder / "data" / "PlayerPrefs.json"));
  EXPECT_EQ(prefs.value("庭审攻略", 0), 1) << "the unlock is kept under the button's name: " << prefs.dump();

  // The next run remembers it: no badge, no video, the button opens the guide at once.
  ScriptedRun second =
      Play(folder, "--scene Main --host sim",
           OpenTeachingPage() + "at 200 click " + kGuideButton + "\nat 230 dump\nat 231 quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.otherLines;
  EXPECT_FALSE(DumpShows(second.dumps[0], kBadge));
  EXPECT_TRUE(DumpShows(second.dumps[1], kGuide));
  EXPECT_EQ(std::count(second.hostCalls.begin(), second.hostCalls.end(), "ShowAD_JL"), 0);
}

TEST(WatchToUnlock, WithoutAHostTheBadgeIsGreyedAndTheGuideStaysLocked) {
  TempFolder folder;
  ScriptedRun run = Play(folder, "--scene Main", UnlockScript());
  ASSERT_EQ(run.exitCode, 0) << run.otherLines;
  ASSERT_EQ(run.dumps.size(), 3u);
  const Json* gate = DumpFields(run.dumps[0], "RewardGate", kBadge);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ((*gate)["available"], false);
  EXPECT_TRUE(DumpShows(run.dumps[0], std::string(kBadge) + "/Unavailable")) << "the badge says why";
  EXPECT_TRUE(DumpShows(run.dumps[2], kBadge));
  EXPECT_FALSE(DumpShows(run.dumps[2], kGuide)) << "the locked button's press goes to the badge";
  EXPECT_TRUE(DumpShows(run.dumps[2], "MainMenu/Canvas/TeachPanel")) << "the teaching page stays usable";
}

// With the default host (every call dropped), every screen that holds a placement opens and
// closes, and nothing waits for an answer that never comes.
TEST(PlacementScreens, EachOpensAndClosesWithTheDefaultHost) {
  struct Step {
    std::string click;  // pressed at this step
    std::string watch;  // then this object is expected shown or hidden
    bool shown;
    int wait = 30;  // frames from the press to the check
  };
  const std::string home = "AdMore/主页/BK/";
  const std::vector<Step> steps{
      {kAgree, "MainMenu/Canvas/Splansh2024/poPre", false},
      {"MainMenu/Canvas/Button/1/Button_Setting", "MainMenu/Canvas/SettingPanel/Publisher/ZhuXiao", true},
      {"MainMenu/Canvas/SettingPanel/BK/Button_Close", "MainMenu/Canvas/SettingPanel", false},
      {"MainMenu/Canvas/Button/Button_Extras", "AdMore/主页", true},
      {home + "Button_签到", "AdMore/签到", true},
      {"AdMore/签到/BK/主签到/Day1/guang", "AdMore/签到/领取", true},
      {"AdMore/签到/领取/BK/单倍领取", "AdMore/签到/签到成功", true},
      {"AdMore/签到/签到成功", "AdMore/签到/签到成功", false},
      {"AdMore/签到/BK/Button_Close", "AdMore/签到", false},
      {home + "Button_抽奖", "AdMore/抽奖", true},
      {"AdMore/抽奖/主抽奖/领取", "AdMore/抽奖/领取", true, 60 * 19},  // the claim opens after the spin
      {"AdMore/抽奖/领取/BK/单倍领取", "AdMore/抽奖/领取成功", true},
      {"AdMore/抽奖/领取成功", "AdMore/抽奖/领取成功", false},
      {"AdMore/抽奖/主抽奖/关闭", "AdMore/抽奖", false},
      {home + "Button_体力", "AdMore/体力", true},
      {"AdMore/体力/BK/金币体力", "AdMore/体力/获得体力", true},
      {"AdMore/体力/获得体力", "AdMore/体力/获得体力", false},
      {"AdMore/体力/BK/Button_Close", "AdMore/体力", false},
      {home + "Button_Close", "AdMore/主页", false},
      {kTeach, kBadge, true},
      {kGuideButton, kGuide, false},
      {"MainMenu/Canvas/TeachPanel/BK/Button_Close", "MainMenu/Canvas/TeachPanel", false},
      {"MainMenu/Canvas/Button/1/Button_Start", "MainMenu/Canvas/LevelPanel", true},
  };
  std::string script;
  int frame = 150;
  for (const Step& step : steps) {
    script += "at " + std::to_string(frame) + " click " + step.click + "\n";
    frame += step.wait;
    script += "at " + std::to_string(frame) + " dump\n";
    frame += 5;
  }
  script += "at " + std::to_string(frame) + " quit\n";
  TempFolder folder;
  ScriptedRun run = Play(folder, "--scene Main", script);
  ASSERT_EQ(run.exitCode, 0) << run.otherLines;
  ASSERT_EQ(run.dumps.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("after pressing " + steps[i].click);
    EXPECT_EQ(DumpShows(run.dumps[i], steps[i].watch), steps[i].shown) << steps[i].watch;
  }
  // The registrations went nowhere: the settings row keeps its designed labels and buttons.
  const Json& settings = run.dumps[1];
  for (const char* path :
       {"MainMenu/Canvas/SettingPanel/GameName", "MainMenu/Canvas/SettingPanel/Email",
        "MainMenu/Canvas/SettingPanel/Publisher/MoreGame", "MainMenu/Canvas/SettingPanel/Publisher/Policy"}) {
    EXPECT_TRUE(DumpShows(settings, path)) << path;
  }
}

// Every level can be won with the default host, the eating panel's "+10" pressed on the way
// (greyed, it changes nothing). The carb rise of each level is turned off so that steady taps win
// without a court (the courts are played in CourtTest).
TEST(PlacementScreens, EveryLevelPlaysToItsWinWithTheDefaultHost) {
  struct Level {
    const char* name;
    int bites;
  };
  const Level levels[] = {{"简单", 50},  {"常规", 90},  {"猎奇", 110},
                          {"疯狂", 115}, {"炼狱", 120}, {"登仙", 125}};
  TempFolder folder;
  std::filesystem::copy(CARBCOURT_SOURCE_DIR "/data", folder / "tables",
                        std::filesystem::copy_options::recursive);
  std::istringstream rows(ReadFileText(folder / "tables" / "PlayerData.csv"));
  std::string tuning;
  for (std::string row; std::getline(rows, row);) {
    for (const Level& level : levels) {
      if (row.rfind(std::string(level.name) + ",", 0) != 0) continue;
      // Columns: LevelName, S1..S5, YunTanIncreaseValue, …
      std::size_t at = 0;
      for (int comma = 0; comma < 6; ++comma) at = row.find(',', at) + 1;
      row.replace(at, row.find(',', at) - at, "0");
    }
    tuning += (tuning.empty() ? "" : "\n") + row;
  }
  WriteFileText(folder / "tables" / "PlayerData.csv", tuning);

  for (const Level& level : levels) {
    SCOPED_TRACE(level.name);
    TempFolder run;
    std::string script = "at 160 click GamePlayUI/EatPanel/Button_AddTime\n";
    const int every = 8;
    int last = 150 + every * (level.bites + 4);
    for (int f = 150; f <= last; f += every) script += "at " + std::to_string(f) + " tap 960 620\n";
    script += "at " + std::to_string(last + 30) + " dump\n";
    script +=
        "at " + std::to_string(last + 140) + " click GamePlayUI/WinPanel/BK/NR/Button/Button_SelectLevel\n";
    script += "at " + std::to_string(last + 200) + " dump\nat " + std::to_string(last + 201) + " quit\n";
    ScriptedRun played =
        Play(run, "--level " + std::string(level.name) + " --tables " + (folder / "tables").string(), script);
    ASSERT_EQ(played.exitCode, 0) << played.otherLines;
    ASSERT_EQ(played.dumps.size(), 2u);
    const Json* session = DumpFields(played.dumps[0], "GamePlayManager", "GamePlayManager");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ((*session)["eGameSession"], "Win");
    const Json* gate = DumpFields(played.dumps[0], "RewardGate", "GamePlayUI/EatPanel/Button_AddTime");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ((*gate)["available"], false);
    EXPECT_EQ(played.dumps[1]["scene"], "Main") << "the win panel leads back to the level list";
    Json archive = Json::parse(ReadFileText(run / "data" / "ArchiveData_MapData.json"));
    bool complete = false;
    for (const Json& map : archive["maps"]) {
      if (map["mapName"] == level.name) complete = map["isComplete"];
    }
    EXPECT_TRUE(complete);
  }
}

// The host's own pages (more games, the privacy policy's full text) and the deletion of the app's
// data: without a host the settings' row and the privacy note's full-text button are greyed out
// and say why in the menu's language, and presses on them change nothing. With a host they stay
// as they were (what its answers and the presses then do: HostBridgeComponentsTest).
TEST(HostPages, WithoutAHostTheyAreGreyedAndSaySo) {
  const std::string note = "MainMenu/Canvas/Splansh2024/poPre/BK/Policy";
  const std::string row = "MainMenu/Canvas/SettingPanel/Publisher";
  const std::vector<std::string> buttons{row + "/MoreGame", row + "/Policy", row + "/ZhuXiao"};
  struct Case {
    const char* options;
    bool host;
    const char* says;  // what the greyed controls say, in the run's language
  };
  const Case cases[] = {{"--scene Main --lang cn", false, "仅限手机版"},
                        {"--scene Main --lang jp", false, "スマホ版のみ"},
                        {"--scene Main --lang cn --host sim", true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The note is up two seconds in; without a host its full-text button is pressed, then the
    // note is agreed to, the settings opened and each button of the row pressed. (The simulated
    // host hides the registered buttons at once: they are only looked at.)
    std::string script = "at 130 dump\n";
    if (!c.host) script += "at 135 click " + note + "\n";
    script +=
        std::string("at 140 click ") + kAgree + "\nat 150 click MainMenu/Canvas/Button/1/Button_Setting\n";
    script += "at 180 dump\n";
    int frame = 190;
    for (const std::string& button : buttons) {
      if (!c.host) script += "at " + std::to_string(frame) + " click " + button + "\n";
      frame += 10;
    }
    script += "at " + std::to_string(frame) + " dump\nat " + std::to_string(frame + 1) + " quit\n";
    TempFolder folder;
    ScriptedRun run = Play(folder, c.options, script);
    ASSERT_EQ(run.exitCode, 0) << run.otherLines;
    ASSERT_EQ(run.dumps.size(), 3u);
    struct Control {
      std::size_t dump;
      std::string gate;
      std::vector<std::string> buttons;
    };
    const Control controls[] = {{0, note, {note}}, {1, row, buttons}};
    for (const Control& control : controls) {
      SCOPED_TRACE(control.gate);
      const Json& dump = run.dumps[control.dump];
      const Json* gate = DumpFields(dump, "HostGate", control.gate);
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ((*gate)["available"], c.host);
      for (const std::string& button : control.buttons) {
        const Json* fields = DumpFields(dump, "Button", button);
        ASSERT_NE(fields, nullptr) << button;
        EXPECT_EQ((*fields)["interactable"], c.host) << button;
      }
      const std::string unavailable = control.gate + "/Unavailable";
      EXPECT_EQ(DumpShows(dump, unavailable), !c.host);
      if (!c.host) {
        const Json* label = DumpFields(dump, "Text", unavailable);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ((*label)["text"], c.says);
      }
    }
    if (!c.host) {
      EXPECT_TRUE(DumpShows(run.dumps[2], "MainMenu/Canvas/SettingPanel"))
          << "the presses left the settings open";
      for (const std::string& button : buttons) EXPECT_TRUE(DumpShows(run.dumps[2], button)) << button;
    }
  }
}

// The prize wheel writes its prize with the coin word of the player's language.
TEST(PlacementScreens, TheWheelsPrizeIsWrittenInThePlayersLanguage) {
  const std::string script = std::string("at 140 click ") + kAgree +
                             "\nat 150 click MainMenu/Canvas/Button/Button_Extras\n"
                             "at 170 click AdMore/主页/BK/Button_抽奖\nat 190 click AdMore/抽奖/主抽奖/领取\n"
                             "at 200 dump\nat 201 quit\n";
  for (const auto& [lang, word] : {std::pair{"cn", "金币"}, std::pair{"jp", "コイン"}}) {
    SCOPED_TRACE(lang);
    TempFolder folder;
    ScriptedRun run = Play(folder, std::string("--scene Main --lang ") + lang, script);
    ASSERT_EQ(run.exitCode, 0) << run.otherLines;
    ASSERT_EQ(run.dumps.size(), 1u);
    const Json* prize = DumpFields(run.dumps[0], "Text", "AdMore/抽奖/Text金币");
    ASSERT_NE(prize, nullptr);
    const std::string text = (*prize)["text"];
    const std::size_t digits = text.find_first_not_of("0123456789");
    EXPECT_GT(digits, 0u) << text;
    EXPECT_EQ(text.substr(digits == std::string::npos ? text.size() : digits), word) << text;
  }
}
