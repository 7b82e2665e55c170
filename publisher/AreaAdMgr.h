#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "publisher/PlainDateTime.h"
#include "publisher/SpecialDayList.h"

// The gating manager: is the device in one of the large cities (by the publisher's IP lookup),
// and is it working time by the Chinese calendar (a working day, 07:00 to 20:00, with the
// holiday table's days off and make-up working days)? It only answers; callers decide.
class AreaAdMgr : public engine::Component {
 public:
  bool 是禁区 = false;  // the looked-up city is in the list

  // Settings for callers: whether the device clock is trusted, and the moment the area
  // restriction lifts (seconds since 1970).
  static inline bool useRealTime = true;
  static inline std::int64_t cancelRestrictionTime = 863913600;
  // The holiday table (JSON text); the built-in one by default.
  static std::string holidayMsg;
  // The IP-lookup service ("https://host[:port]"); "/getIp" is asked of it. A setting of the
  // build or the command line; empty: no lookup can be made.
  static inline std::string serviceUrl;

  static AreaAdMgr* Ins();
  static const char* BuiltInHolidays();
  static bool IsListedCity(const std::string& city);

  void CreateInstance();
  void RequestAdress();
  void RequestSpecialDay();
  // Working time now: a working day between 07:00 and 19:59.
  bool IsWorkDay() const;
  // The city request has ended (answered, refused or failed); false before and while it runs.
  bool cityLookupEnded() const { return lookupEnded_; }

  // The device's local date-time as seconds from 1970-01-01 08:00 (the Unix time on a UTC+8 device).
  static std::int64_t bjNow();
  // The date and time in Beijing now, whatever the device's zone: what the working-time rules read.
  static PlainDateTime BeijingNow();
  static bool InFreeTime();
  static bool IsWeekend();
  // Seconds from the plain date-time 1970-01-01 08:00:00 to `dt`, rounded half to even.
  static std::int32_t GetTimeStamp(const PlainDateTime& dt);
  // 1970-01-01 00:00 UTC in the device's zone, plus `seconds`.
  static PlainDateTime GetDateTime(std::int64_t seconds);
  static std::optional<PlainDateTime> GetDateTime(const std::string& seconds);
  static bool IsFreeTime(const PlainDateTime& dt);
  static bool IsFreeTime(std::int64_t seconds);
  static bool IsWeekendIn(const PlainDateTime& dt);
  static bool IsWeekendIn(std::int64_t seconds);
  // The parsed table shared by every manager; null until one has loaded it.
  static const SpecialDayList* specialDays();

  void Inspect(engine::Inspector& inspector) const override;

 private:
  engine::Task AskCity();

  bool 禁区判断 = false;
  bool gotSpecialDayInfo = false;
  std::string city_;  // the last city the service named
  bool lookupEnded_ = false;
};
