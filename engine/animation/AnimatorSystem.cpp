/*
 * Keeps the list of enabled animators and advances each once per frame with scaled or unscaled
 * time. Add and Remove may be called while OnAnimate runs, because it walks a copy of the list.
 */
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.emplace_back(animator);
  }
}

void AnimatorSystem::Remove(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.get() == &animator; });
}

void AnimatorSystem::OnAnimate(Engine& engine) {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  float scaled = engine.timeline().deltaTime();
  float unscaled = engine.timeline().unscaledDeltaTime();
  // An animator may switch objects on or off, and so add or remove animators, as it runs.
  std::vector<Ref<Animator>> now = std::move(running_);
  // Assigning into the vector moved out of running_ reuses its storage from frame to frame.
  now.assign(animators_.begin(), animators_.end());
  for (auto& ref : now) {
    Animator* a = ref.get();
    // An animator earlier in the copy may have destroyed or disabled this one.
    if (a == nullptr || !a->isActiveAndEnabled()) continue;
    a->Advance(a->useUnscaledTime ? unscaled : scaled);
  }
  running_ = std::move(now);
}

}  // namespace engine
