/*
 * Passes calls on to a tween held by a weak reference. Every call goes through Live, whose shared
 * pointer keeps the tween in memory until the call returns, even if a callback makes the system
 * drop it meanwhile. A default-made handle takes the same path as one whose tween is gone. Setters
 * return a copy that refers to the same tween, so they can be chained.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace engine {
namespace {

// The tween if it is still running, else null.
std::shared_ptr<Tween> Live(const std::weak_ptr<Tween>& weak) {
  std::shared_ptr<Tween> tween = weak.lock();
  // An orphaned tween still reports Playing until its next Advance or Complete, so testing ended()
  // alone would let it through.
  if (tween && (tween->ended() || tween->orphaned())) tween.reset();
  return tween;
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto t = Live(tween_)) t->SetEase(ease);
  return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
  if (auto t = Live(tween_)) t->SetEase(curve);
  return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
  if (auto t = Live(tween_)) t->SetUnscaled(unscaled);
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto t = Live(tween_)) t->SetDelay(seconds);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  // A second call replaces the earlier callback.
  if (auto t = Live(tween_)) t->SetOnComplete(std::move(callback));
  return *this;
}

TweenHandle TweenHandle::SetLink(const Object& link) const {
  if (auto t = Live(tween_)) t->SetLink(link);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (auto t = Live(tween_)) {
    if (complete) {
      t->Complete();
    } else {
      t->Kill();
    }
  }
}

void TweenHandle::Pause() const {
  if (auto t = Live(tween_)) t->SetPaused(true);
}

void TweenHandle::Play() const {
  if (auto t = Live(tween_)) t->SetPaused(false);
}

void TweenHandle::Complete() const {
  if (auto t = Live(tween_)) t->Complete();
}

bool TweenHandle::IsActive() const { return Live(tween_) != nullptr; }

bool TweenHandle::IsPlaying() const {
  auto t = Live(tween_);
  // A tween still waiting out its delay counts as playing too.
  return t && !t->paused();
}

float TweenHandle::Progress() const {
  auto t = Live(tween_);
  return t ? t->progress() : 0.0f;
}

}  // namespace engine
