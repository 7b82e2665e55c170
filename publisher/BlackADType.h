#pragma once

#include <cstdint>

// The conditions an ad placement can combine when it asks the gating manager.
enum class BlackADType : std::int32_t {
  TimeStemp = 1,
  freeTime = 2,
  Area = 4,
  WorkDay = 8,
};
