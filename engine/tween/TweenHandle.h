#pragma once

#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Tween;

// Game code's grip on one tween, returned by the Tweens functions and set up fluently:
//
//   Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::OutQuad).SetUnscaled(true).OnComplete(done);
//
// A handle does not keep its tween alive: once the tween has ended (completed, killed, target
// destroyed) every call on the handle does nothing and the queries answer "not active". It is
// safe to keep for as long as you like, even past the engine.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  // Default: Ease::OutQuad (Ease::Linear for punches).
  TweenHandle SetEase(Ease ease) const;
  // The curve's keys span the tween: progress 0 reads the first key's time, 1 the last's.
  TweenHandle SetEase(const AnimationCurve& curve) const;
  // True: runs on real time, so it plays on while the time scale is 0 (paused game panels).
  TweenHandle SetUnscaled(bool unscaled = true) const;
  // Seconds (of the tween's own time) before it starts; start values are read after the delay.
  TweenHandle SetDelay(float seconds) const;
  // Called once when the tween completes; never when it is killed or its target is destroyed.
  TweenHandle OnComplete(std::function<void()> callback) const;
  // Also end silently once `link` is destroyed (the object whose callback this tween calls).
  TweenHandle SetLink(const Object& link) const;

  // Stops the tween where it is (complete: jumps to the end and calls OnComplete first).
  void Kill(bool complete = false) const;
  void Pause() const;
  // Resumes a paused tween from where it stood.
  void Play() const;
  // Jumps to the end value and calls OnComplete.
  void Complete() const;

  // Not yet ended (a paused tween is active).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // 0..1 of the tween's duration; 0 once it has ended (the tween is gone).
  float Progress() const;

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
