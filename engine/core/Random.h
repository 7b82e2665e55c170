#pragma once

#include <cstdint>

namespace engine {

// The one random source of the game (xoshiro256**), seeded once per run so a run can be replayed.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, maxInclusive].
  static float Range(float min, float maxInclusive);
  // Float in [0, 1].
  static float value();
  static std::uint64_t NextBits();
};

}  // namespace engine
