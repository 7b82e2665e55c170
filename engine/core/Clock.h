#pragma once

#include <chrono>

namespace engine {

// Source of frame durations. The loop asks it once per frame how much real time has passed.
class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds since the previous call (the first call: one frame's worth).
  virtual double Tick(int targetFrameRate) = 0;
};

// Every frame lasts exactly `step` seconds, whatever the machine does: tests and headless runs
// are reproducible and run as fast as they can.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
  double Tick(int) override { return step_; }
  double step() const { return step_; }

 private:
  double step_;
};

// Wall-clock frame durations; paces the loop to the target frame rate by sleeping.
class RealClock final : public Clock {
 public:
  double Tick(int targetFrameRate) override;

 private:
  using SteadyClock = std::chrono::steady_clock;
  SteadyClock::time_point last_{};
  bool started_ = false;
};

}  // namespace engine
