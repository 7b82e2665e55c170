/*
 * Finds a table entry by turning the date into its text key and scanning the list.
 */
#include "publisher/SpecialDayList.h"

#include "publisher/AreaAdMgr.h"

const SpecialDay* SpecialDayList::FindInfo(const PlainDateTime& dt) const {
  std::string key = dt.DateKey();
  for (const SpecialDay& day : specialDays) {
    // The pointer refers into specialDays, so changing that vector can invalidate it.
    if (day.date == key) return &day;
  }
  return nullptr;
}

const SpecialDay* SpecialDayList::FindInfo(std::int64_t seconds) const {
  return FindInfo(AreaAdMgr::GetDateTime(seconds));
}
