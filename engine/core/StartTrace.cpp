#include "engine/core/StartTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The launch time in nanoseconds since the epoch, or a negative number when tracing is off.
long long LaunchNanoseconds() {
  static const long long launch = [] {
    const char* value = std::getenv("CARBCOURT_TRACE_START");
    if (value == nullptr || *value == '\0') return -1LL;
    char* end = nullptr;
    long long nanoseconds = std::strtoll(value, &end, 10);
    return end != nullptr && *end == '\0' && nanoseconds > 0 ? nanoseconds : -1LL;
  }();
  return launch;
}

}  // namespace

void StartTrace::Mark(const char* what) {
  const long long launch = LaunchNanoseconds();
  if (launch < 0) return;
  const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  std::fprintf(stderr, "start trace: %.1f %s\n", static_cast<double>(now - launch) / 1e6, what);
}

}  // namespace engine
