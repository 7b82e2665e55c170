#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Skeleton;
class SkeletonAnimation;

// What a constraint gets each frame.
struct SkeletonConstraintContext {
  SkeletonAnimation& animation;
  Skeleton& skeleton;
  float deltaTime = 0.0f;  // scaled seconds of this frame (0 while the game is paused)
  // World units per skeleton unit (the skeleton's positionScale): turns speeds and distances
  // given in world units into bone units and back.
  float positionScale = 1.0f;
};

// A bone-driven effect (eyes that follow a point, a head that turns to look): runs every frame
// right after the animation posed the skeleton and may move bones; the bones' world transforms
// and the drawn quads are recomputed after the last constraint. Put it on the object of the
// SkeletonAnimation or on a child of it; constraints run in the order they were enabled.
// Bones that no playing animation keys keep what a constraint gave them from frame to frame.
class SkeletonConstraint : public Component {
 public:
  SkeletonAnimation* skeletonAnimation() const { return animation_.get(); }

  virtual void UpdateConstraint(const SkeletonConstraintContext& context) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<SkeletonAnimation> animation_;
};

}  // namespace engine
