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

namespace {

std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded()) out.push_back(std::move(parsed));
  }
  return out;
}

}  // namespace

// The loading screen registers every sound of the audio table and decodes none of them: a
// headless run decodes a clip only when it plays it, and the menu's music plays once "Main" is
// on. The script's memory lines show both, and --memory-report ends the run with one more.
TEST(StartupMemory, TheLoadingScreenDecodesNoSoundAndTheMenuOnlyWhatItPlays) {
  TempFolder data;
  WriteFileText(data / "script.txt", "at 2 memory\nat 120 memory\n");
  int code = -1;
  std::string out = RunGame("--headless --frames 121 --memory-report --data-dir " + (data / "save").string() +
                                " --script " + (data / "script.txt").string(),
                            &code);
  EXPECT_EQ(code, 0);
  auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 3u) << out;
  const nlohmann::json& loading = lines[0];
  EXPECT_EQ(loading["frame"], 2);
  EXPECT_EQ(loading["scene"], "Load");
  EXPECT_GT(loading["memory"]["sounds"]["loaded"].get<int>(), 20) << "every clip of the table is known";
  EXPECT_EQ(loading["memory"]["sounds"]["decoded"], 0);
  EXPECT_GT(loading["memory"]["textures"]["pages"].size(), 0u);

  const nlohmann::json& menu = lines[1];
  EXPECT_EQ(menu["scene"], "Main");
  bool musicDecoded = false;
  for (const auto& clip : menu["memory"]["sounds"]["clips"]) {
    if (clip["clip"] == "MC/BGM/BGM_游戏中/BGM_游戏中") musicDecoded = clip["state"] == "Ready";
  }
  EXPECT_TRUE(musicDecoded) << menu["memory"]["sounds"].dump();
  EXPECT_LT(menu["memory"]["sounds"]["decoded"].get<int>(), menu["memory"]["sounds"]["loaded"].get<int>());
  EXPECT_EQ(menu["memory"]["sounds"]["bytes"], 0) << "headless runs keep no samples";
  EXPECT_EQ(lines[2]["frame"], 121);
}

TEST(StartupMemory, ExitAfterFirstFrameSaysSoOnceAndStops) {
  TempFolder data;
  int code = -1;
  std::string out =
      RunGame("--headless --exit-after-first-frame --dump-at-exit --data-dir " + data.path().string(), &code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(out.rfind("first frame presented\n", 0), 0u) << out;
  auto lines = Lines(out.substr(std::string("first frame presented\n").size()));
  ASSERT_EQ(lines.size(), 1u) << out;
  EXPECT_EQ(lines[0]["frame"], 1) << "no frame after the first";
}
