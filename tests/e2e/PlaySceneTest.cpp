#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "session/GameTables.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

using testing_support::DumpFields;
using testing_support::ReadFileText;
using testing_support::RunGame;
using testing_support::RunScript;
using testing_support::TempFolder;
using testing_support::WriteFileText;
using Json = nlohmann::ordered_json;

namespace {

// What the dumps of one headless run say about the meal, frame by frame.
struct MealRun : testing_support::ScriptedRun {
  // The phases the dumps show, each once, in order.
  std::vector<std::string> Phases() const {
    std::vector<std::string> out;
    for (const Json& d : dumps) {
      const Json* session = DumpFields(d, "GamePlayManager");
      if (session == nullptr) continue;
      std::string phase = (*session)["eGameSession"];
      if (out.empty() || out.back() != phase) out.push_back(phase);
    }
    return out;
  }
  const Json& LastSession() const { return *DumpFields(dumps.back(), "GamePlayManager"); }
};

// Plays `script` (one command per line) on `level` headless, with a dump every 30 frames.
MealRun Play(const TempFolder& folder, const std::string& level, const std::string& script, int frames,
             const std::string& extra = {}) {
  std::string text = script;
  for (int f = 1; f <= frames; f += 30) text += "at " + std::to_string(f) + " dump\n";
  text += "at " + std::to_string(frames) + " dump\nat " + std::to_string(frames) + " quit\n";
  return MealRun{RunScript(folder.path(), "--level " + level + " " + extra, text)};
}

// Taps the middle of the table every `every` frames from `from` for `count` taps.
std::string Taps(int from, int every, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "at " + std::to_string(from + i * every) + " tap 960 620\n";
  return out;
}

}  // namespace

TEST(PlayScene, PacedTapsWinTheFirstLevelAndOpenTheNext) {
  TempFolder folder;
  // Two bites a second rise faster than the first level's decay only a little: the gauge never
  // fills before the fiftieth bite.
  MealRun run = Play(folder, "简单", Taps(150, 30, 52), 1800);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Phases(), (std::vector<std::string>{"Ready", "Eat", "Win"}));
  const Json* diner = DumpFields(run.dumps.back(), "PlayerController");
  ASSERT_NE(diner, nullptr);
  EXPECT_EQ((*diner)["CurrentCompleteGameValue"], 50);
  EXPECT_EQ(run.dumps.back()["timeScale"], 0.0);
  Json archive = Json::parse(ReadFileText(folder / "data" / "ArchiveData_MapData.json"));
  EXPECT_TRUE(archive["maps"][0]["isComplete"]);
  EXPECT_TRUE(archive["maps"][1]["isUnlocked"]);
}

TEST(PlayScene, AMealLeftUntouchedFailsForTimeWithTheClockAtZero) {
  TempFolder folder;
  MealRun run = Play(folder, "登仙", "", 60 * 42);  // 38 s of meal after the opening
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Phases(), (std::vector<std::string>{"Ready", "Eat", "Failed"}));
  EXPECT_EQ(run.LastSession()["IsFailed_时间到"], true);
  EXPECT_EQ(run.LastSession()["GameTime"], 0.0);
  const Json* screens = DumpFields(run.dumps.back(), "GamePlayUIController");
  ASSERT_NE(screens, nullptr);
  EXPECT_EQ((*screens)["_isCanO"], true);  // 1.5 s of real time passed on the frozen panel
}

TEST(PlayScene, WithNoTrialsTheFirstFullGaugeFailsForCarbComa) {
  TempFolder folder;
  std::filesystem::copy(CARBCOURT_SOURCE_DIR "/data", folder / "tables");
  std::string tuning = ReadFileText(folder / "tables" / "PlayerData.csv");
  const std::string row = "简单,0,20,40,60,80,3,5,0.5,鸡蛋,3,50,60,65,3,";
  const std::size_t at = tuning.find(row);
  ASSERT_NE(at, std::string::npos);
  tuning.replace(at, row.size(), "简单,0,20,40,60,80,3,5,0.5,鸡蛋,3,50,60,65,0,");
  WriteFileText(folder / "tables" / "PlayerData.csv", tuning);

  // Seven bites a second outrun the decay: the gauge fills before the forty-ninth bite (one short
  // of the win).
  MealRun run = Play(folder, "简单", Taps(150, 8, 49), 900, "--tables " + (folder / "tables").string());
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Phases(), (std::vector<std::string>{"Ready", "Eat", "Failed"}));
  EXPECT_EQ(run.LastSession()["IsFailed_晕碳"], true);
  EXPECT_EQ(run.LastSession()["IsFailed_时间到"], false);
  EXPECT_EQ(run.LastSession()["CurrentTrialCount"], -1);
  const Json* diner = DumpFields(run.dumps.back(), "PlayerController");
  EXPECT_LT((*diner)["CurrentCompleteGameValue"].get<int>(), 50);
}

// Start options and script paths that can't be followed stop the run with a clear message.
TEST(PlayScene, BadStartsAndUnknownObjectPathsStopWithAClearMessage) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "empty");
  WriteFileText(folder / "click.txt", "at 5 click GamePlayUI/NoSuchPanel/Button\n");
  WriteFileText(folder / "hidden.txt", "at 5 click GamePlayUI/WinPanel/BK/NR/Button/Button_NextLevel\n");
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"--level 不存在", "there is no level named '不存在'"},
      {"--level 简单 --tables " + (folder / "empty").string(), "could not all be read"},
      {"--level 简单 --tables " + (folder / "empty").string(), "data/PlayerData.csv is missing from"},
      {"--level 简单 --script " + (folder / "click.txt").string(),
       "click.txt:1: no object at 'GamePlayUI/NoSuchPanel/Button'"},
      {"--level 简单 --script " + (folder / "hidden.txt").string(), "hidden.txt:1: the object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    int code = -1;
    std::string out = RunGame(
        "--headless --frames 30 --data-dir " + (folder / "data").string() + " " + c.arguments, &code, true);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

TEST(PlayScene, ClickingAnObjectPathPressesItsButton) {
  TempFolder folder;
  MealRun run = Play(folder, "简单", "at 200 click GamePlayUI/Button/Button_Pause\n", 240);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.LastSession()["eGameSession"], "Pause");
  EXPECT_EQ(run.dumps.back()["timeScale"], 0.0);
}
