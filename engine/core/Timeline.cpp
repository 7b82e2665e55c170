/*
 * Turns one clock reading per frame into real and scaled time.
 */
#include "engine/core/Timeline.h"

#include <algorithm>

namespace engine {

Timeline::Timeline(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = std::make_unique<FixedClock>();
}

void Timeline::BeginFrame() {
  double real = clock_->Tick(targetFrameRate_);
  if (real < 0.0) real = 0.0;
  // Capped before scaling: a 2 s stall at scale 1 adds 1/3 s here.
  double scaled = std::min(real, kMaxDeltaTime) * timeScale_;
  unscaledDeltaTime_ = static_cast<float>(real);
  deltaTime_ = static_cast<float>(scaled);
  unscaledTime_ += real;
  time_ += scaled;
  ++frameCount_;
}

}  // namespace engine
