#pragma once

#include <cstdint>
#include <vector>

#include "engine/storage/Json.h"
#include "publisher/PlainDateTime.h"
#include "publisher/SpecialDay.h"

// The holiday table's days off and make-up working days, looked up by date.
struct SpecialDayList {
  std::vector<SpecialDay> specialDays;

  // The first day whose date is dt's "YYYY-MM-DD", or null.
  const SpecialDay* FindInfo(const PlainDateTime& dt) const;
  // The same for a count of seconds (read as the gating manager's GetDateTime reads it).
  const SpecialDay* FindInfo(std::int64_t seconds) const;
};
ENGINE_JSON_RECORD(SpecialDayList, specialDays)
