#pragma once

#include <memory>

#include "engine/core/Clock.h"

namespace engine {

// Clock readings are sums of float steps; times this close count as the same moment, so 60 steps
// of 1/60 s make 1 s and something due then is due.
inline constexpr double kTimeEpsilon = 1e-6;

// The frame clock of one engine: scaled and unscaled time, frame count, time scale.
class Timeline {
 public:
  // Longest scaled step after a stall (seconds), so a hitch never teleports the game.
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

  explicit Timeline(std::unique_ptr<Clock> clock);

  // Starts a new frame: asks the clock for the elapsed real time and advances every counter.
  void BeginFrame();

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  int frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  Clock& clock() { return *clock_; }

 private:
  std::unique_ptr<Clock> clock_;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  int frameCount_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = 60;
};

}  // namespace engine
