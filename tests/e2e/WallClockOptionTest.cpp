#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameProcess.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

using testing_support::LocalHttpServer;
using testing_support::RunGame;
using testing_support::TempFolder;
using testing_support::WriteFileText;

namespace {

// The gating manager's fields in one dump line, or null.
nlohmann::json GatingFields(const nlohmann::json& dump) {
  for (const auto& object : dump["persistent"]) {
    for (const auto& c : object["components"]) {
      if (c["type"] == "AreaAdMgr") return c["fields"];
    }
  }
  return {};
}

nlohmann::json GatingAt(const std::string& moment) {
  TempFolder folder;
  int code = -1;
  std::string out = RunGame("--headless --frames 3 --dump-at-exit --area-check --now " + moment +
                                " --data-dir " + (folder / "data").string(),
                            &code);
  EXPECT_EQ(code, 0);
  return GatingFields(nlohmann::json::parse(out.substr(out.rfind("\n{") + 1)));
}

}  // namespace

// A run started with --now answers for that moment, read in Beijing time whatever the offset.
TEST(WallClockOption, TheCalendarAnswersForTheMomentARunStartsAt) {
  struct Case {
    const char* moment;
    bool workDay, freeTime, weekend;
  };
  const Case cases[] = {
      {"2024-03-05T19:59:00+08:00", true, false, false},  // a Tuesday, the last working minute
      {"2024-03-05T20:00:00+08:00", false, true, false},  // the evening starts
      {"2024-03-05T06:59:00+08:00", false, true, false},  // before the working day
      {"2024-03-05T07:00:00+08:00", true, false, false},
      {"2024-03-05T11:59:00Z", true, false, false},        // 19:59 in Beijing, given in UTC
      {"2024-03-05T12:00:00Z", false, true, false},        // 20:00 in Beijing
      {"2024-03-05T20:59:00+09:00", true, false, false},   // 19:59 in Beijing, on a device in Tokyo
      {"2024-03-09T10:00:00+08:00", false, true, true},    // an ordinary Saturday
      {"2024-10-12T10:00:00+08:00", true, true, true},     // a Saturday worked to make up the holiday
      {"2024-10-12T20:00:00+08:00", false, true, true},    // … but not in its evening
      {"2024-10-02T10:00:00+08:00", false, false, false},  // a national holiday on a Wednesday
      {"2025-10-01T10:00:00+08:00", true, false, false},   // a year the table does not hold: a weekday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    nlohmann::json fields = GatingAt(c.moment);
    ASSERT_FALSE(fields.is_null()) << "the gating manager shows in the dump";
    EXPECT_EQ(fields["IsWorkDay"], c.workDay);
    EXPECT_EQ(fields["InFreeTime"], c.freeTime);
    EXPECT_EQ(fields["IsWeekend"], c.weekend);
    EXPECT_EQ(fields["是禁区"], false) << "no region service, no city";
  }
  int code = -1;
  RunGame("--headless --frames 1 --now 2024-02-30", &code);
  EXPECT_EQ(code, 2);
}

// --region-service names the IP-to-city service; a listed city turns the region rule on, any
// other city leaves it off. The service is asked once per run.
TEST(RegionServiceOption, TheCityOfTheReplyDecidesTheRegionRule) {
  struct Case {
    const char* city;
    bool listed;
  };
  for (const Case& c :
       {Case{"北京市", true}, Case{"深圳市", true}, Case{"拉萨市", false}, Case{"北京", false}}) {
    SCOPED_TRACE(c.city);
    LocalHttpServer server;
    server.Route("/getIp",
                 {.body = std::string(R"({"code":0,"data":{"country":"中国","province":"","city":")") +
                          c.city + R"(","ip":"1.2.3.4","server_time":1}})"});
    TempFolder folder;
    // The reply comes in a later frame, on the network's time: look at many frames.
    std::string script;
    for (int f = 100; f <= 20000; f += 100) script += "at " + std::to_string(f) + " dump\n";
    script += "at 20000 quit\n";
    WriteFileText(folder / "run.txt", script);
    int code = -1;
    std::istringstream out(RunGame("--headless --scene Empty --area-check --region-service " +
                                       server.Url("") + " --now 2024-03-05T10:00:00+08:00 --script " +
                                       (folder / "run.txt").string() + " --data-dir " +
                                       (folder / "data").string(),
                                   &code));
    ASSERT_EQ(code, 0);
    std::string city;
    bool marked = false;
    for (std::string line; std::getline(out, line);) {
      if (line.empty() || line.front() != '{') continue;
      nlohmann::json fields = GatingFields(nlohmann::json::parse(line));
      ASSERT_FALSE(fields.is_null());
      if (fields["city"] == "") {
        EXPECT_EQ(fields["是禁区"], false) << "nothing is decided before the reply";
        continue;
      }
      city = fields["city"];
      marked = fields["是禁区"];
    }
    EXPECT_EQ(city, c.city) << "the reply arrived during the run";
    EXPECT_EQ(marked, c.listed);
    EXPECT_EQ(server.RequestsFor("/getIp"), 1);
  }
}
