#pragma once

#include <string>

#include "engine/storage/Json.h"

// One entry of the holiday table: a day off (`holiday` true) or a make-up working day (false).
struct SpecialDay {
  bool holiday = false;
  std::string name;
  int wage = 0;
  bool after = false;
  std::string date;  // "YYYY-MM-DD"
  int rest = 0;
};
ENGINE_JSON_RECORD(SpecialDay, holiday, name, wage, after, date, rest)
