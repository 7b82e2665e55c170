#include "engine/core/Clock.h"

#include <thread>

namespace engine {

double RealClock::Tick(int targetFrameRate) {
  auto now = SteadyClock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
  }
  if (targetFrameRate > 0) {
    auto frame = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    auto due = last_ + frame;
    // Sleep most of the way, then spin briefly: sleeps overshoot by a millisecond or so.
    if (due - now > std::chrono::milliseconds(2)) {
      std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
    }
    while (SteadyClock::now() < due) std::this_thread::yield();
    now = SteadyClock::now();
  }
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return seconds;
}

}  // namespace engine
