/*
 * Takes one tween from its delay through the frame-by-frame writes to an end state. Advance adds
 * up time while Complete jumps ahead, but both run `begin` at most once, then `apply`, then
 * Finish. The state is tested again before Finish because `apply` runs outside code that may have
 * ended the tween. Once the state has left Playing, nothing sets it back.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Timeline.h"

namespace engine {

Tween::Tween(const Object& target, float duration, TweenActions actions, int createdFrame)
    : target_(&target),
      key_(&target),
      duration_(duration < 0.0f ? 0.0f : duration),
      createdFrame_(createdFrame),
      actions_(std::move(actions)) {}

bool Tween::orphaned() const { return target_.expired() || link_.expired(); }

void Tween::SetEase(Ease ease) {
  ease_ = ease;
  // Eased prefers the curve, so a named ease takes effect only once the curve is gone.
  curve_.reset();
}

void Tween::SetEase(AnimationCurve curve) {
  if (curve.length() == 0) {
    LogWarning("A tween was given an ease curve without keys; it eases linearly instead.");
    SetEase(Ease::Linear);
    return;
  }
  curve_ = std::make_shared<const AnimationCurve>(std::move(curve));
}

void Tween::SetLink(const Object& link) { link_ = Ref<const Object>(&link); }

float Tween::Eased(float t) const {
  // With keys from time 2 to 6, progress 0.25 reads the curve at time 3.
  if (curve_) {
    // Progress is spread over the curve's keys, whatever time span the designer drew them in.
    return curve_->Evaluate(Lerp(curve_->startTime(), curve_->endTime(), t));
  }
  return EaseValue(ease_, t);
}

float Tween::progress() const {
  if (state_ == State::Completed) return 1.0f;
  if (!started_) return 0.0f;
  if (duration_ <= 0.0f) return 1.0f;
  // The clamp matters when the delay is raised after the start, which can make the difference
  // negative.
  return Clamp01(static_cast<float>((elapsed_ - delay_) / duration_));
}

void Tween::Advance(const Timeline& timeline) {
  if (state_ != State::Playing) return;
  if (orphaned()) {
    state_ = State::Killed;
    return;
  }
  if (paused_ || timeline.frameCount() == createdFrame_) return;
  elapsed_ += unscaled_ ? timeline.unscaledDeltaTime() : timeline.deltaTime();
  if (elapsed_ + kTimeEpsilon < delay_) return;
  if (!started_) {
    started_ = true;
    if (actions_.begin) actions_.begin();
  }
  double active = elapsed_ - delay_;
  // A zero duration is done on its first active frame, and testing it here keeps it out of the
  // division below.
  bool done = duration_ <= 0.0f || active + kTimeEpsilon >= duration_;
  float t = done ? 1.0f : Clamp01(static_cast<float>(active / duration_));
  if (actions_.apply) actions_.apply(Eased(t), t);
  if (done && state_ == State::Playing) Finish();
}

void Tween::Complete() {
  if (state_ != State::Playing) return;
  if (orphaned()) {
    state_ = State::Killed;
    return;
  }
  if (!started_) {
    started_ = true;
    if (actions_.begin) actions_.begin();
  }
  if (actions_.apply) actions_.apply(Eased(1.0f), 1.0f);
  if (state_ == State::Playing) Finish();
}

void Tween::Finish() {
  state_ = State::Completed;
  // Taken out first: the callback may start tweens, kill this one or destroy its owner.
  std::function<void()> callback = std::move(onComplete_);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  onComplete_ = nullptr;
  if (callback) callback();
}

}  // namespace engine
