/*
 * Owns the running tweens and steps them once per OnAnimate. Ended tweens stay in the list until
 * that pass finishes, so the queries and the calls by target test each entry instead of trusting
 * its presence. Callbacks can come back into this class during a loop, which is why OnAnimate
 * walks by index and ForTarget works on a copy.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

TweenSystem* TweenSystem::Current() {
  Engine* engine = Engine::TryGet();
  TweenSystem* system = engine != nullptr ? engine->GetModule<TweenSystem>() : nullptr;
  if (system == nullptr) LogError("No TweenSystem module is running; the tween does nothing.");
  return system;
}

TweenHandle TweenSystem::Add(std::shared_ptr<Tween> tween) {
  // Made before the move below, which leaves `tween` empty.
  TweenHandle handle(tween);
  tweens_.push_back(std::move(tween));
  return handle;
}

template <class Fn>
int TweenSystem::ForTarget(const Object& target, Fn&& fn) {
  // Copied first: a completion callback may start or kill tweens.
  std::vector<std::shared_ptr<Tween>> hits;
  for (const auto& t : tweens_) {
    if (!t->ended() && !t->orphaned() && t->IsTargetOf(target)) hits.push_back(t);
  }
  for (const auto& t : hits) fn(*t);
  // Counts the tweens matched at the outset, even if a callback from one of them ended another
  // before its turn.
  return static_cast<int>(hits.size());
}

int TweenSystem::Kill(const Object& target, bool complete) {
  return ForTarget(target, [complete](Tween& t) {
    if (complete) {
      t.Complete();
    } else {
      t.Kill();
    }
  });
}

int TweenSystem::Pause(const Object& target) {
  return ForTarget(target, [](Tween& t) { t.SetPaused(true); });
}

int TweenSystem::Play(const Object& target) {
  return ForTarget(target, [](Tween& t) { t.SetPaused(false); });
}

int TweenSystem::Complete(const Object& target) {
  return ForTarget(target, [](Tween& t) { t.Complete(); });
}

bool TweenSystem::IsTweening(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->ended() && !t->orphaned() && t->IsTargetOf(target); });
}

std::size_t TweenSystem::activeCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                [](const auto& t) { return !t->ended() && !t->orphaned(); }));
}

void TweenSystem::OnAnimate(Engine& engine) {
  const Timeline& timeline = engine.timeline();
  // Tweens started by a callback during this pass join the list but wait for the next frame.
  std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A reference into the list would dangle if a callback added a tween and the vector
    // reallocated.
    std::shared_ptr<Tween> tween = tweens_[i];  // kept alive while its callback runs
    tween->Advance(timeline);
  }
  // Advance has marked the orphans it met as Killed, so they leave here as well. A target
  // destroyed after its tween's turn is noticed on the next pass.
  std::erase_if(tweens_, [](const auto& t) { return t->ended(); });
}

}  // namespace engine
