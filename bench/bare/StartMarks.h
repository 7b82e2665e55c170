#pragma once

// The bare programs' side of the game's start trace: when CARBCOURT_TRACE_START holds the
// launch time in nanoseconds since the epoch (`date +%s%N`), StartMark writes
// "start trace: <ms since launch> <what>" on stderr, as the game's marks do, so both starts can be
// lined up step by step. Without it a mark costs a look at the environment.
#include <chrono>
#include <cstdio>
#include <cstdlib>

inline void StartMark(const char* what) {
  static const long long launch = [] {
    const char* value = std::getenv("CARBCOURT_TRACE_START");
    return value != nullptr ? std::strtoll(value, nullptr, 10) : 0LL;
  }();
  if (launch <= 0) return;
  const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  std::fprintf(stderr, "start trace: %.1f %s\n", static_cast<double>(now - launch) / 1e6, what);
}
