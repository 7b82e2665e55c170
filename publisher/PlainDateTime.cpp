/*
 * Converts between calendar fields and a single millisecond count. FromFields goes through
 * DaysFromCivil, the date getters go back through CivilFromDays, and the clock getters take
 * remainders of the count.
 */
#include "publisher/PlainDateTime.h"

#include <cstdio>

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Rounds down where plain division rounds toward zero: -1 ms over a day's length gives -1, so a
// moment just before 1970 falls on the previous day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, which puts the leap day at the very end of the year.
  std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  std::int64_t era = FloorDiv(y, 400);
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (month + 9) % 12;
  // The fraction gives the days before the month: mp 1 (April) gives 155 / 5 = 31.
  std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 add up to 719468, so
  // the result is 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  std::int64_t z = days + 719468;
  std::int64_t era = FloorDiv(z, 146097);
  std::int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing: the last day of an era, 146096, becomes
  // 145999 and gives year 399, where plain division by 365 would give 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

PlainDateTime PlainDateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
  // Clock fields are not range-checked but carry over: hour 24 is midnight of the next day.
  return PlainDateTime(DaysFromCivil(year, month, day) * kMillisPerDay +
                       ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000);
}

int PlainDateTime::year() const {
  int y = 0, m = 0, d = 0;
  CivilFromDays(FloorDiv(millis_, kMillisPerDay), y, m, d);
  return y;
}

int PlainDateTime::month() const {
  int y = 0, m = 0, d = 0;
  CivilFromDays(FloorDiv(millis_, kMillisPerDay), y, m, d);
  return m;
}

int PlainDateTime::day() const {
  int y = 0, m = 0, d = 0;
  CivilFromDays(FloorDiv(millis_, kMillisPerDay), y, m, d);
  return d;
}

int PlainDateTime::hour() const {
  return static_cast<int>((millis_ - FloorDiv(millis_, kMillisPerDay) * kMillisPerDay) / 3'600'000);
}

int PlainDateTime::minute() const {
  return static_cast<int>((millis_ - FloorDiv(millis_, 3'600'000) * 3'600'000) / 60'000);
}

int PlainDateTime::second() const {
  return static_cast<int>((millis_ - FloorDiv(millis_, 60'000) * 60'000) / 1000);
}

int PlainDateTime::dayOfWeek() const {
  // 1970-01-01 was a Thursday.
  std::int64_t days = FloorDiv(millis_, kMillisPerDay);
  // Adding 7 keeps the remainder from going negative: day -1 gives (-1 + 7 + 4) % 7 = 3, a
  // Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::string PlainDateTime::DateKey() const {
  int y = 0, m = 0, d = 0;
  CivilFromDays(FloorDiv(millis_, kMillisPerDay), y, m, d);
  char buf[32];
  // The zero padding matters to SpecialDayList, which compares this text exactly.
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d", y, m, d);
  return buf;
}
