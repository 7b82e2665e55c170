/*
 * Answers two questions for callers: whether the looked-up city is listed, and whether it is
 * working time in Beijing. CreateInstance starts both sources: a coroutine that asks the lookup
 * service for the city, and a parse of the holiday text into a list shared by all instances. Until
 * these finish, the city counts as unlisted and the calendar uses plain weekdays and hours. The
 * time rules read the clock afresh on every call.
 */
#include "publisher/AreaAdMgr.h"

#include <array>
#include <cmath>
#include <memory>
#include <regex>

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/net/HttpGet.h"
#include "publisher/AddressResponseBody.h"
#include "publisher/MyHelper.h"
#include "publisher/WallClock.h"

namespace {

constexpr std::array<const char*, 18> kCities{"北京市", "上海市", "广州市", "深圳市", "重庆市", "南京市",
                                              "厦门市", "杭州市", "西安市", "武汉市", "合肥市", "成都市",
                                              "长沙市", "福州市", "东莞市", "天津市", "苏州市", "郑州市"};

// Kept inside a function so that it is built on first use, whatever the order of static
// initialisation.
std::shared_ptr<SpecialDayList>& SharedList() {
  static std::shared_ptr<SpecialDayList> list;
  return list;
}

}  // namespace

std::string AreaAdMgr::holidayMsg = AreaAdMgr::BuiltInHolidays();

AreaAdMgr* AreaAdMgr::Ins() { return MyHelper::Create<AreaAdMgr>("AreaAdMgr"); }

// Compares whole strings, so the name must carry the same ending as the table: "北京市" matches, "北京"
// does not, nor does an empty name.
bool AreaAdMgr::IsListedCity(const std::string& city) {
  for (const char* listed : kCities) {
    if (city == listed) return true;
  }
  return false;
}

void AreaAdMgr::CreateInstance() {
  RequestAdress();
  RequestSpecialDay();
}

void AreaAdMgr::RequestAdress() {
  if (禁区判断) return;
  // Set before the request starts and never reset, so each instance asks once, even if the lookup
  // fails.
  禁区判断 = true;
  StartCoroutine(AskCity());
}

engine::Task AreaAdMgr::AskCity() {
  // The destructor runs on every way out of the coroutine, so lookupEnded_ becomes true after
  // failures and early returns too, and a caller waiting on it is not left hanging.
  struct EndMark {
    bool& ended;
    ~EndMark() { ended = true; }
  } mark{lookupEnded_};
  // An unset service stays an empty string instead of turning into a bare "/getIp", which the next
  // test relies on.
  std::string url = serviceUrl.empty() ? std::string() : serviceUrl + "/getIp";
  if (url.empty()) {
    engine::LogError("Failed to get city address: no IP-lookup service is set (--region-service)");
    co_return;
  }
  engine::HttpGetOptions options;
  options.maxBodyBytes = 64u << 10;  // the reply is a few hundred bytes
  engine::HttpResponse reply = co_await engine::HttpGet::Send(url, options);
  if (!reply.ok()) {
    engine::LogError("Failed to get city address: " + reply.error);
    co_return;
  }
  std::optional<engine::JsonDocument> json = engine::ParseJson(reply.body);
  // A reply of another shape ends the lookup quietly, leaving city_ and 是禁区 as they were.
  if (!json || !json->is_object() || !json->contains("data")) co_return;
  std::optional<AddressResponseBody> body = engine::FromJson<AddressResponseBody>(*json);
  if (!body) co_return;
  city_ = body->data.city;
  engine::Log(city_);
  是禁区 = IsListedCity(city_);
}

// The table is an object keyed by date, while the list type wants an array. The pattern picks out
// each inner record, dropping its "MM-DD" key, and the pieces are joined into a new array. The
// outer object starts with "code", so it does not match.
void AreaAdMgr::RequestSpecialDay() {
  if (gotSpecialDayInfo) return;
  static const std::regex record("\\{\"holiday\"[^}]*\\},?");
  std::string joined = "{\"specialDays\":[";
  for (auto it = std::sregex_iterator(holidayMsg.begin(), holidayMsg.end(), record);
       it != std::sregex_iterator(); ++it) {
    // Each match brings its own trailing comma; the last record has none, which keeps the array
    // valid.
    joined += it->str();
  }
  joined += "]}";
  std::optional<SpecialDayList> list = engine::FromJsonText<SpecialDayList>(joined);
  if (!list) {
    engine::LogError("The holiday table could not be read; no day counts as special");
    // An empty list replaces an unreadable table, and the flag below is still set, so this
    // instance does not try again.
    list.emplace();
  }
  // Releases the list loaded before, so a pointer from specialDays() must not be kept across
  // another manager's load.
  SharedList() = std::make_shared<SpecialDayList>(std::move(*list));
  gotSpecialDayInfo = true;
}

const SpecialDayList* AreaAdMgr::specialDays() { return SharedList().get(); }

// Counts from 08:00, so 1970-01-01 09:00 gives 3600. Ties go to the even second: 2.5 s becomes 2
// and 3.5 s becomes 4. The result is 32 bits wide, so dt must lie within about 68 years of 1970.
std::int32_t AreaAdMgr::GetTimeStamp(const PlainDateTime& dt) {
  std::int64_t millis = dt.millis() - PlainDateTime::FromFields(1970, 1, 1, 8).millis();
  double seconds = std::nearbyint(static_cast<double>(millis) / 1000.0);  // halves to even
  return static_cast<std::int32_t>(seconds);
}

std::int64_t AreaAdMgr::bjNow() { return GetTimeStamp(WallClock::Now().Local()); }

PlainDateTime AreaAdMgr::BeijingNow() {
  // Adds eight hours to the Unix time and reads the sum as a plain date-time, so the device's
  // offset plays no part.
  return PlainDateTime::FromMillis(WallClock::Now().unixMillis + 8 * 3600 * 1000LL);
}

PlainDateTime AreaAdMgr::GetDateTime(std::int64_t seconds) {
  WallClock::Moment now = WallClock::Now();
  // Today's offset is used for any moment asked about. On a UTC+8 device 0 gives 08:00 on 1
  // January 1970, and 3600 gives 09:00.
  return PlainDateTime::FromMillis(now.utcOffsetSeconds * 1000LL).AddSeconds(seconds);
}

// Accepts an optional sign and digits only: "-60" is a minute before the start, while "", "+" and
// " 5" give nothing. The limit of 12 characters keeps stoll from overflowing.
std::optional<PlainDateTime> AreaAdMgr::GetDateTime(const std::string& seconds) {
  if (seconds.empty() || seconds.size() > 12) return std::nullopt;
  std::size_t start = (seconds[0] == '-' || seconds[0] == '+') ? 1 : 0;
  if (start == seconds.size()) return std::nullopt;
  for (std::size_t i = start; i < seconds.size(); ++i) {
    if (seconds[i] < '0' || seconds[i] > '9') return std::nullopt;
  }
  return GetDateTime(static_cast<std::int64_t>(std::stoll(seconds)));
}

// 06:59 and 20:00 are free time; 07:00 and 19:59 are not.
bool AreaAdMgr::IsFreeTime(const PlainDateTime& dt) { return dt.hour() < 7 || dt.hour() >= 20; }
// The overloads taking seconds convert to the device's zone, whereas InFreeTime and IsWeekend read
// Beijing time, so the two can differ on a device elsewhere.
bool AreaAdMgr::IsFreeTime(std::int64_t seconds) { return IsFreeTime(GetDateTime(seconds)); }
bool AreaAdMgr::IsWeekendIn(const PlainDateTime& dt) { return dt.dayOfWeek() == 0 || dt.dayOfWeek() == 6; }
bool AreaAdMgr::IsWeekendIn(std::int64_t seconds) { return IsWeekendIn(GetDateTime(seconds)); }

bool AreaAdMgr::InFreeTime() {
  // A reading of exactly 0 is answered as working time: false here and in IsWeekend, true in
  // IsWorkDay.
  if (bjNow() == 0) return false;
  PlainDateTime dt = BeijingNow();
  return IsFreeTime(dt) || IsWeekendIn(dt);
}

bool AreaAdMgr::IsWeekend() {
  if (bjNow() == 0) return false;
  return IsWeekendIn(BeijingNow());
}

bool AreaAdMgr::IsWorkDay() const {
  if (bjNow() == 0) return true;
  PlainDateTime dt = BeijingNow();
  const SpecialDayList* list = specialDays();
  const SpecialDay* special = list != nullptr ? list->FindInfo(dt) : nullptr;
  // A listed day overrides the weekend rule but not the hours. Sunday 2024-02-04 is listed with
  // holiday false, so 10:00 is working time and 21:00 is not; Wednesday 2024-05-01 is a holiday,
  // so no hour counts.
  if (special != nullptr) return !IsFreeTime(dt) && !special->holiday;
  // Reached for unlisted days and while no table is loaded: any weekday between the hours counts.
  return !InFreeTime();
}

void AreaAdMgr::Inspect(engine::Inspector& inspector) const {
  inspector("是禁区", 是禁区);
  inspector("禁区判断", 禁区判断);
  inspector("gotSpecialDayInfo", gotSpecialDayInfo);
  inspector("city", city_);
  // These four are worked out at the moment of inspection, not stored.
  inspector("bjNow", bjNow());
  inspector("IsWorkDay", IsWorkDay());
  inspector("InFreeTime", InFreeTime());
  inspector("IsWeekend", IsWeekend());
}

// RequestSpecialDay depends on this layout: each record must begin with "holiday" directly after
// its brace and hold no nested braces, or it is skipped or cut short.
const char* AreaAdMgr::BuiltInHolidays() {
  // The year's days off and make-up working days, keyed "MM-DD".
  return R"json({"code":0,"holiday":{"01-01":{"holiday":true,"name":"元旦","wage":3,"date":"2024-01-01","rest":1},"02-04":{"holiday":false,"name":"春节前补班","after":false,"wage":1,"target":"春节","date":"2024-02-04","rest":1},"02-10":{"holiday":true,"name":"初一","wage":3,"date":"2024-02-10","rest":1},"02-11":{"holiday":true,"name":"初二","wage":3,"date":"2024-02-11","rest":1},"02-12":{"holiday":true,"name":"初三","wage":3,"date":"2024-02-12","rest":1},"02-13":{"holiday":true,"name":"初四","wage":2,"date":"2024-02-13","rest":1},"02-14":{"holiday":true,"name":"初五","wage":2,"date":"2024-02-14","rest":1},"02-15":{"holiday":true,"name":"初六","wage":2,"date":"2024-02-15","rest":1},"02-16":{"holiday":true,"name":"初七","wage":2,"date":"2024-02-16","rest":1},"02-17":{"holiday":true,"name":"初八","wage":2,"date":"2024-02-17","rest":1},"02-18":{"holiday":false,"name":"春节后补班","after":true,"wage":1,"target":"春节","date":"2024-02-18","rest":1},"04-04":{"holiday":true,"name":"清明节","wage":3,"date":"2024-04-04","rest":1},"04-05":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-05","rest":1},"04-06":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-06","rest":1},"04-07":{"holiday":false,"name":"清明节后补班","after":true,"wage":1,"target":"清明节","date":"2024-04-07","rest":1},"04-28":{"holiday":false,"name":"劳动节前补班","after":false,"wage":1,"target":"劳动节","date":"2024-04-28","rest":1},"05-01":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-01","rest":1},"05-02":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-02","rest":1},"05-03":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-03","rest":1},"05-04":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-04","rest":1},"05-05":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-05","rest":1},"05-11":{"holiday":false,"name":"劳动节后补班","after":true,"wage":1,"target":"劳动节","date":"2024-05-11","rest":1},"06-08":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-08","rest":1},"06-09":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-09","rest":1},"06-10":{"holiday":true,"name":"端午节","wage":3,"date":"2024-06-10","rest":1},"09-14":{"holiday":false,"name":"中秋节前补班","after":false,"wage":1,"target":"中秋节","date":"2024-09-14","rest":1},"09-15":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-15","rest":1},"09-16":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-16","rest":1},"09-17":{"holiday":true,"name":"中秋节","wage":3,"date":"2024-09-17","rest":1},"09-29":{"holiday":false,"name":"国庆节前补班","after":false,"wage":1,"target":"国庆节","date":"2024-09-29","rest":1},"10-01":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-01","rest":1},"10-02":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-02","rest":1},"10-03":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-03","rest":1},"10-04":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-04","rest":1},"10-05":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-05","rest":1},"10-06":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-06","rest":1},"10-07":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-07","rest":1},"10-12":{"holiday":false,"name":"国庆节后补班","after":true,"wage":1,"target":"国庆节","date":"2024-10-12","rest":1}}})json";
}
