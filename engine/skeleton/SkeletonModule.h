#pragma once

#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class SkeletonAnimation;

// Advances every enabled SkeletonAnimation once per frame, after LateUpdate, by the frame's
// scaled time (so skeletons stand still while the game is paused), in the order they were
// enabled. A renderer reads their quads in the draw phase that follows.
class SkeletonModule final : public EngineModule {
 public:
  // The current engine's, or null.
  static SkeletonModule* Find();

  void Register(SkeletonAnimation& animation);
  void Unregister(SkeletonAnimation& animation);
  // The enabled skeletons (entries of ones disabled during this frame's advance read null).
  const std::vector<SkeletonAnimation*>& skeletons() const { return skeletons_; }

  void OnLateAnimate(Engine& engine) override;

 private:
  std::vector<SkeletonAnimation*> skeletons_;
  bool advancing_ = false;
};

}  // namespace engine
