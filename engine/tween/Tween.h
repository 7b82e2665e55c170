#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Timeline;

// What a tween does to its target: `begin` reads the start values (once, when the tween starts
// after its delay); `apply` writes the value for the eased progress (`eased`, may leave [0, 1]
// for an overshooting curve) at raw progress `progress` (0..1). Both run only while the target
// is alive, so they may hold plain pointers into it.
struct TweenActions {
  std::function<void()> begin;
  std::function<void(float eased, float progress)> apply;
};

// One running animation of a value over time, owned by the TweenSystem and reached by game
// code through a TweenHandle. It ends by completing (end value written, OnComplete called), by
// being killed (stays where it is, no callback) or silently when its target or its link object
// is destroyed.
class Tween {
 public:
  enum class State { Playing, Completed, Killed };

  Tween(const Object& target, float duration, TweenActions actions, int createdFrame);

  // Advances by this frame's scaled or unscaled time (as set) and writes the value. Tweens
  // made during a frame first move in the next one, so a tween lasts its full duration.
  void Advance(const Timeline& timeline);
  // Jumps to the end value and calls OnComplete (once).
  void Complete();
  // Stops where it is; no callback.
  void Kill() {
    if (state_ == State::Playing) state_ = State::Killed;
  }

  bool ended() const { return state_ != State::Playing; }
  State state() const { return state_; }
  // True once the target or the link object is gone; the tween then ends without a word.
  bool orphaned() const;
  bool IsTargetOf(const Object& target) const { return key_ == &target; }

  void SetEase(Ease ease);
  void SetEase(AnimationCurve curve);
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
  void SetDelay(float seconds) { delay_ = seconds < 0.0f ? 0.0f : seconds; }
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
  void SetLink(const Object& link);
  void SetPaused(bool paused) { paused_ = paused; }

  bool paused() const { return paused_; }
  bool unscaled() const { return unscaled_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  // Seconds advanced so far, the delay included.
  double elapsed() const { return elapsed_; }
  // Raw progress 0..1 (0 during the delay).
  float progress() const;
  Ease ease() const { return ease_; }

 private:
  float Eased(float t) const;
  void Finish();

  Ref<const Object> target_;
  const Object* key_ = nullptr;  // identity of the target for kill/pause by target
  Ref<const Object> link_;
  float duration_ = 0.0f;
  float delay_ = 0.0f;
  Ease ease_ = Ease::OutQuad;
  std::shared_ptr<const AnimationCurve> curve_;
  bool unscaled_ = false;
  bool paused_ = false;
  bool started_ = false;
  int createdFrame_ = 0;
  double elapsed_ = 0.0;
  State state_ = State::Playing;
  TweenActions actions_;
  std::function<void()> onComplete_;
};

}  // namespace engine
