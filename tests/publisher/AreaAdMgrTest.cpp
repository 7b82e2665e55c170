/*
 * Checks the rules that depend on time and place: working hours, free time and weekends in Beijing
 * time, the built-in holiday table, time stamps and a city lookup over HTTP, along with the date
 * parser beneath them. Calendar provides a world whose clock can be set to a chosen moment. The
 * service address is static and outlasts a test, so the lookup tests set it before the request and
 * clear it at the end. Answers arrive through another thread, so those tests step frames until the
 * outcome shows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "publisher/AreaAdMgr.h"
#include "publisher/WallClock.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"
#include "support/TestWorld.h"

using testing_support::LocalHttpServer;
using testing_support::TestWorld;

namespace {

// A world whose calendar clock is set, with a gating manager that has read the holiday table.
struct Calendar {
  TestWorld world;
  WallClock* clock = nullptr;
  AreaAdMgr* manager = nullptr;

  Calendar() {
    clock = &world.engine().AddModule<WallClock>();
    world.LoadScene("S", [](engine::Scene&) {});
    manager = AreaAdMgr::Ins();
    manager->RequestSpecialDay();
  }
  void At(const char* moment) {
    std::string error;
    auto parsed = WallClock::Parse(moment, &error);
    ASSERT_TRUE(parsed.has_value()) << moment << ": " << error;
    clock->SetStart(parsed);
  }
};

// Steps frames until `done` holds. The server answers from its own thread, so the bound is a
// generous amount of real time, not a frame count; it is never a timing assertion.
void StepUntil(TestWorld& world, const std::function<bool()>& done) {
  ::setenv("no_proxy", "127.0.0.1", 1);  // the test server is local whatever proxy the machine has
  // steady_clock only moves forward, so a change of the system time cannot shorten or stretch the
  // wait. At the deadline the loop simply returns and the caller's expectations decide.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    world.Step();
    std::this_thread::yield();
  }
}

}  // namespace

TEST(AreaAdMgr, WorkingTimeFreeTimeAndWeekendByTheCalendar) {
  struct Case {
    const char* moment;
    bool workDay, freeTime, weekend;
  };
  // Working time runs from 7:00 until just before 20:00 and follows the table, so a make-up
  // Saturday counts and a holiday does not. Free time goes by weekday and hour alone: a weekend,
  // or a weekday outside those hours. The two are therefore not opposites: at 10:00 both hold on
  // 2024-10-12 and neither on 2024-10-01.
  const Case cases[] = {
      {"2024-10-12T10:00:00+08:00", true, true, true},     // make-up working Saturday
      {"2024-10-12T06:59:00+08:00", false, true, true},    // ... but not before seven
      {"2024-10-01T10:00:00+08:00", false, false, false},  // a holiday on a Tuesday
      {"2024-03-05T06:59:00+08:00", false, true, false},   // an ordinary Tuesday
      {"2024-03-05T07:00:00+08:00", true, false, false},
      {"2024-03-05T19:59:59+08:00", true, false, false},
      {"2024-03-05T20:00:00+08:00", false, true, false},
      {"2024-03-09T10:00:00+08:00", false, true, true},   // an ordinary Saturday
      {"2025-10-01T10:00:00+08:00", true, false, false},  // not in the table's year: a plain Wednesday
      {"2024-02-04T12:00:00+08:00", true, true, true},    // make-up Sunday before the spring festival
      // A device in UTC+9: the rules read Beijing time, an hour behind its clock.
      {"2024-03-05T07:30:00+09:00", false, true, false},
      {"2024-03-05T08:00:00+09:00", true, false, false},
  };
  // One Calendar serves all rows because the rules read the clock when they are called. In the
  // UTC+9 rows 07:30 is 06:30 in Beijing, too early for work, and 08:00 is exactly 07:00.
  Calendar c;
  for (const Case& k : cases) {
    c.At(k.moment);
    EXPECT_EQ(c.manager->IsWorkDay(), k.workDay) << k.moment;
    EXPECT_EQ(AreaAdMgr::InFreeTime(), k.freeTime) << k.moment;
    EXPECT_EQ(AreaAdMgr::IsWeekend(), k.weekend) << k.moment;
  }
}

TEST(AreaAdMgr, TimeStampsAreUnixTimeOnABeijingDevice) {
  Calendar c;
  c.At("2024-10-12T10:00:00+08:00");
  EXPECT_EQ(AreaAdMgr::bjNow(), 1728698400);
  // Wall time at +08:00 is eight hours ahead of Unix time, so 08:00 on the first day of 1970 is
  // second 0. From there 1.5 s rounds up to 2 and 2.5 s rounds down to 2.
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(PlainDateTime::FromFields(1970, 1, 1, 8)), 0);
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(
                PlainDateTime::FromMillis(PlainDateTime::FromFields(1970, 1, 1, 8).millis() + 1500)),
            2)
      << "halves round to even";
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(
                PlainDateTime::FromMillis(PlainDateTime::FromFields(1970, 1, 1, 8).millis() + 2500)),
            2);
  EXPECT_EQ(AreaAdMgr::GetDateTime(1728698400).DateKey(), "2024-10-12");
  EXPECT_EQ(AreaAdMgr::GetDateTime(std::string("1728698400"))->hour(), 10);
  EXPECT_FALSE(AreaAdMgr::GetDateTime(std::string("ten")).has_value());
  // The entry is found from a moment within the day. Make-up working days are listed beside the
  // holidays, so being in the table does not by itself mean a day off.
  const SpecialDay* day = AreaAdMgr::specialDays()->FindInfo(PlainDateTime::FromFields(2024, 2, 4, 9));
  ASSERT_NE(day, nullptr);
  EXPECT_FALSE(day->holiday);
  EXPECT_EQ(day->name, "春节前补班");
}

TEST(AreaAdMgr, TheBuiltInTableYieldsItsThirtyEightDaysOnceAndTheLastHasNoTrailingComma) {
  Calendar c;
  // Held in a local variable because the regex iterators point into the string, which has to live
  // as long as they do.
  std::string table = AreaAdMgr::BuiltInHolidays();
  // The middle part stops at the first closing brace, so one match is one record. The optional
  // comma belongs to the match, which is why a last match ending in a brace proves that no comma
  // follows.
  std::regex record("\\{\"holiday\"[^}]*\\},?");
  std::vector<std::string> matches;
  for (auto it = std::sregex_iterator(table.begin(), table.end(), record); it != std::sregex_iterator();
       ++it) {
    matches.push_back(it->str());
  }
  ASSERT_EQ(matches.size(), 38u);
  EXPECT_EQ(matches.back().back(), '}');
  ASSERT_NE(AreaAdMgr::specialDays(), nullptr);
  EXPECT_EQ(AreaAdMgr::specialDays()->specialDays.size(), 38u);
  const SpecialDayList* first = AreaAdMgr::specialDays();
  c.manager->CreateInstance();
  EXPECT_EQ(AreaAdMgr::specialDays(), first) << "read once per manager";
}

TEST(AreaAdMgr, TheCityLookupMarksOnlyTheListedCitiesSpelledExactly) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool marked;
    const char* logged;  // an error line that must appear, or null
  };
  // The city is placed between two raw strings without escaping, so it must not contain a quote or
  // a backslash.
  auto reply = [](const std::string& city) {
    return R"({"code":0,"data":{"country":"中国","province":"广东省","city":")" + city +
           R"(","ip":"1.2.3.4","server_time":1}})";
  };
  const Case cases[] = {
      {"listed", 200, reply("深圳市"), true, nullptr},
      {"another listed", 200, reply("郑州市"), true, nullptr},
      {"without 市", 200, reply("深圳"), false, nullptr},
      {"in Latin letters", 200, reply("Shenzhen"), false, nullptr},
      {"unlisted", 200, reply("拉萨市"), false, nullptr},
      {"not JSON", 200, "<html>", false, nullptr},
      {"no data", 200, R"({"code":0})", false, nullptr},
      {"server error", 500, "oops", false, "Failed to get city address: "},
  };
  for (const Case& k : cases) {
    // Declared before the Calendar and therefore destroyed after it, so the server is there for as
    // long as the world may send requests.
    LocalHttpServer server;
    server.Route("/getIp", {.status = k.status, .reason = k.status == 200 ? "OK" : "Error", .body = k.body});
    AreaAdMgr::serviceUrl = server.Url("");
    Calendar c;
    c.manager->CreateInstance();
    c.manager->CreateInstance();
    // Waits for the lookup to end and not for the mark, because an unlisted city leaves the mark
    // false, just as it is before an answer.
    StepUntil(c.world, [&] { return c.manager->cityLookupEnded(); });
    EXPECT_EQ(c.manager->是禁区, k.marked) << k.what;
    EXPECT_EQ(server.RequestsFor("/getIp"), 1) << k.what << ": asked once";
    if (k.logged != nullptr) {
      EXPECT_TRUE(c.world.LogContains(engine::LogLevel::Error, k.logged)) << k.what;
    }
  }
  // Left set, the address of a server that has stopped would carry over into later tests.
  AreaAdMgr::serviceUrl.clear();
}

TEST(AreaAdMgr, ARefusedConnectionIsLoggedAndChangesNothing) {
  testing_support::RefusingPort refusing;
  AreaAdMgr::serviceUrl = refusing.Url();
  Calendar c;
  c.manager->RequestAdress();
  // The refusal may show up some frames later, so up to 600 are stepped, ending at the first
  // matching error.
  for (int i = 0; i < 600 && !c.world.LogContains(engine::LogLevel::Error, "Failed to get city address: ");
       ++i) {
    c.world.Step();
  }
  EXPECT_TRUE(c.world.LogContains(engine::LogLevel::Error, "Failed to get city address: "));
  EXPECT_FALSE(c.manager->是禁区);
  AreaAdMgr::serviceUrl.clear();
}

TEST(WallClock, ReadsDatesWithAndWithoutAnOffsetAndRejectsTheRest) {
  std::string error;
  auto beijing = WallClock::Parse("2024-10-12T10:00:00+08:00", &error);
  ASSERT_TRUE(beijing);
  EXPECT_EQ(beijing->unixMillis, 1728698400000LL);
  EXPECT_EQ(beijing->utcOffsetSeconds, 8 * 3600);
  // 02:00 UTC is the same instant as 10:00 at +08:00, so unixMillis agrees. The offset is kept
  // apart from it and serves to work out local time.
  auto utc = WallClock::Parse("2024-10-12T02:00:00Z", &error);
  ASSERT_TRUE(utc);
  EXPECT_EQ(utc->unixMillis, 1728698400000LL);
  // A space in place of the T, no seconds and no offset are all accepted.
  EXPECT_TRUE(WallClock::Parse("2024-10-12 10:00", &error).has_value());
  // February 2024 has 29 days, so the 30th is refused even in a leap year. The others fail on
  // month 13, a word in place of a date, hour 25 and an offset of 99 hours.
  for (const char* bad :
       {"2024-02-30T10:00:00+08:00", "2024-13-01", "yesterday", "2024-10-12T25:00", "2024-10-12+99:00"}) {
    EXPECT_FALSE(WallClock::Parse(bad, &error).has_value()) << bad;
  }
}
