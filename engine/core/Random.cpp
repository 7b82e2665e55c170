/*
 * Advances one shared 256-bit state and shapes its output into integers and floats. Each number
 * drawn takes one step, so a replay needs the same seed and the same order of calls. No lock
 * guards the state.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// Used until InitState runs; the state must not be all zeros, or every step would yield zero.
std::uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                            0x2545F4914F6CDD1Dull};

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
  // SplitMix advances `seed` in place, so each word differs.
  for (auto& s : g_state) s = SplitMix(seed);
}

std::uint64_t Random::NextBits() {
  std::uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  std::uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  // Returns without drawing, so the sequence does not move on.
  if (maxExclusive <= min) return min;
  // The span fits in 32 bits; multiply-shift maps 32 random bits onto it without division.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // With a span of 6 and 32 random bits equal to 2^31, this gives 3.
  std::uint64_t hi = ((NextBits() >> 32) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(hi));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }

}  // namespace engine
