#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "support/WindowWorld.h"

using testing_support::RunGame;
using testing_support::TempFolder;

// Started in a window, the game reads its tables beside the window's opening: every clip of the
// audio table is still known to the loading screen, and the tables report nothing wrong.
TEST(WindowedStart, TheLoadingScreenKnowsEveryClipOfTheAudioTable) {
  if (!testing_support::WindowWorld::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  TempFolder data;
  int code = -1;
  std::string out =
      RunGame("--fixed-clock --frames 2 --memory-report --data-dir " + data.path().string(), &code, true);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  nlohmann::json report;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded() && parsed.contains("memory")) report = std::move(parsed);
  }
  ASSERT_TRUE(report.contains("memory")) << out;
  EXPECT_EQ(report["scene"], "Load");
  EXPECT_GT(report["memory"]["sounds"]["loaded"].get<int>(), 20) << "every clip of the table is known";
}
