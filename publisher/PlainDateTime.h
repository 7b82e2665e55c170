#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A calendar date and clock time without a zone, to the millisecond, as the calendar rules read
// it. Held as milliseconds since 1970-01-01 00:00:00 on the same (unnamed) clock.
class PlainDateTime {
 public:
  PlainDateTime() = default;
  static PlainDateTime FromMillis(std::int64_t millis) { return PlainDateTime(millis); }
  static PlainDateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  std::int64_t millis() const { return millis_; }
  int year() const;
  int month() const;  // 1..12
  int day() const;    // 1..31
  int hour() const;
  int minute() const;
  int second() const;
  int dayOfWeek() const;  // 0 Sunday .. 6 Saturday

  PlainDateTime AddSeconds(std::int64_t seconds) const { return PlainDateTime(millis_ + seconds * 1000); }
  // "YYYY-MM-DD".
  std::string DateKey() const;

 private:
  explicit PlainDateTime(std::int64_t millis) : millis_(millis) {}
  std::int64_t millis_ = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
