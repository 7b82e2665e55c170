/*
 * Gives the time either from the machine or from a chosen moment moved on by the engine's real
 * time. SetStart stores that moment with the engine's reading, and now() adds what has passed
 * since. Parse touches none of this state and checks the text's shape, then its ranges, the
 * calendar day and the zone.
 */
#include "publisher/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Seconds east of UTC, daylight saving included: +08:00 gives 28800.
int LocalOffsetAt(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

double EngineRealSeconds() {
  engine::Engine* e = engine::Engine::TryGet();
  return e != nullptr ? engine::Time::realtimeSinceStartup() : 0.0;
}

}  // namespace

WallClock::WallClock(Def def) { SetStart(def.start); }

void WallClock::SetStart(std::optional<Moment> start) {
  start_ = start;
  // Moment and reading are taken together, so elapsed time counts from this call.
  startRealSeconds_ = EngineRealSeconds();
}

WallClock::Moment WallClock::System() {
  auto now = std::chrono::system_clock::now();
  std::int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  return {millis, LocalOffsetAt(millis / 1000)};
}

WallClock::Moment WallClock::now() const {
  if (!start_) return System();
  double elapsed = EngineRealSeconds() - startRealSeconds_;
  // After 1.5 seconds 1500 ms are added; the offset stays the one given at the start.
  return {start_->unixMillis + static_cast<std::int64_t>(std::llround(elapsed * 1000.0)),
          start_->utcOffsetSeconds};
}

WallClock::Moment WallClock::Now() {
  engine::Engine* e = engine::Engine::TryGet();
  if (e != nullptr) {
    if (auto* clock = e->GetModule<WallClock>()) return clock->now();
  }
  return System();
}

std::optional<WallClock::Moment> WallClock::Parse(std::string_view text, std::string* error) {
  static const std::regex pattern(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2}))?)?(Z|[+-]\d{2}:?\d{2})?$)");
  std::cmatch m;
  // The matches point into this copy, so it must outlive them; a string_view also need not end in
  // a null.
  std::string owned(text);
  if (!std::regex_match(owned.c_str(), m, pattern)) {
    if (error) *error = "not a date and time like 2024-10-12T10:00:00+08:00";
    return std::nullopt;
  }
  // A missing group counts as 0, so a date alone means midnight.
  auto num = [&](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
  int year = num(1), month = num(2), day = num(3), hour = num(4), minute = num(5), second = num(6);
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
    if (error) *error = "the date or time is out of range";
    return std::nullopt;
  }
  PlainDateTime plain = PlainDateTime::FromFields(year, month, day, hour, minute, second);
  // 31 April passes the range check above; comparing the day read back catches it.
  if (plain.day() != day) {
    if (error) *error = "there is no such day in that month";
    return std::nullopt;
  }
  if (m[7].matched) {
    std::string zone = m[7].str();
    int offset = 0;
    if (zone != "Z") {
      int sign = zone[0] == '-' ? -1 : 1;
      std::string digits;
      for (char c : zone.substr(1)) {
        if (c != ':') digits += c;
      }
      int hours = std::stoi(digits.substr(0, 2));
      int minutes = std::stoi(digits.substr(2, 2));
      if (hours > 14 || minutes > 59) {
        if (error) *error = "the UTC offset is out of range";
        return std::nullopt;
      }
      offset = sign * (hours * 3600 + minutes * 60);
    }
    // 10:00 at +08:00 loses 28800 seconds and becomes 02:00 UTC.
    return Moment{plain.millis() - offset * 1000LL, offset};
  }
  // No offset: the machine's zone at that local time.
  std::int64_t guess = plain.millis() / 1000;
  // The local time is first read as if it were UTC, then moved by the offset found there; the
  // second lookup at that corrected instant matters near a daylight saving change.
  int offset = LocalOffsetAt(guess - LocalOffsetAt(guess));
  return Moment{plain.millis() - offset * 1000LL, offset};
}
