#pragma once

#include <cstdint>
#include <string>

// One quick-time game: a row of the QTE table.
struct QTEData {
  std::string QTEName;
  float Time = 0.0f;           // a default time limit, seconds; each level's tuning sets its own
  std::int32_t GoalCount = 0;  // goal steps needed to win
  std::string CurrentGameNameIndex_CN1;
  std::string CurrentGameNameIndex_CN2;
  std::string CurrentGameNameIndex_JP1;
  std::string CurrentGameNameIndex_JP2;
};
