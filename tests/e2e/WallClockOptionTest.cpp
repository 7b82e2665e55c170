#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using testing_support::RunGame;
using testing_support::TempFolder;

namespace {

nlohmann::json GatingFields(const std::string& moment, const TempFolder& folder) {
  int code = -1;
  std::string out = RunGame("--headless --frames 3 --dump-at-exit --area-check --now " + moment +
                                " --data-dir " + (folder / "data").string(),
                            &code);
  EXPECT_EQ(code, 0);
  auto dump = nlohmann::json::parse(out.substr(out.rfind("\n{") + 1));
  for (const auto& object : dump["persistent"]) {
    for (const auto& c : object["components"]) {
      if (c["type"] == "AreaAdMgr") return c["fields"];
    }
  }
  return {};
}

}  // namespace

TEST(WallClockOption, TheCalendarAnswersForTheMomentARunStartsAt) {
  struct Case {
    const char* moment;
    bool workDay, weekend;
  };
  const Case cases[] = {
      {"2024-10-12T10:00:00+08:00", true, true},    // a Saturday worked to make up the holiday
      {"2024-10-02T10:00:00+08:00", false, false},  // a national holiday on a Wednesday
      {"2024-10-15T10:00:00+08:00", true, false},   // an ordinary Tuesday morning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    TempFolder folder;
    nlohmann::json fields = GatingFields(c.moment, folder);
    ASSERT_FALSE(fields.is_null()) << "the gating manager shows in the dump";
    EXPECT_EQ(fields["IsWorkDay"], c.workDay);
    EXPECT_EQ(fields["IsWeekend"], c.weekend);
    EXPECT_TRUE(fields["InFreeTime"].is_boolean());
    EXPECT_TRUE(fields.contains("是禁区"));
  }
  int code = -1;
  RunGame("--headless --frames 1 --now 2024-02-30", &code);
  EXPECT_EQ(code, 2);
}
