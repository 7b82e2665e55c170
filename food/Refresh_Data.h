#pragma once

#include <cstdint>

#include "session/refresh_type.h"

// One row of the side-dish table: how many pieces a dish of a kind offers.
struct Refresh_Data {
  refresh_type type = refresh_type::老干妈;
  std::int32_t Eat_Count = 0;
};
