#include "engine/skeleton/SkeletonModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

SkeletonModule* SkeletonModule::Find() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->GetModule<SkeletonModule>() : nullptr;
}

void SkeletonModule::Register(SkeletonAnimation& animation) {
  if (std::find(skeletons_.begin(), skeletons_.end(), &animation) == skeletons_.end()) {
    skeletons_.push_back(&animation);
  }
}

void SkeletonModule::Unregister(SkeletonAnimation& animation) {
  auto it = std::find(skeletons_.begin(), skeletons_.end(), &animation);
  if (it == skeletons_.end()) return;
  // While advancing, the list is walked by index: leave a hole and close it afterwards.
  if (advancing_) {
    *it = nullptr;
  } else {
    skeletons_.erase(it);
  }
}

void SkeletonModule::OnLateAnimate(Engine& engine) {
  float dt = engine.timeline().deltaTime();
  advancing_ = true;
  // A constraint may enable other skeletons; they start advancing next frame.
  std::size_t count = skeletons_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (SkeletonAnimation* s = skeletons_[i]) s->Advance(dt);
  }
  advancing_ = false;
  std::erase(skeletons_, nullptr);
}

}  // namespace engine
