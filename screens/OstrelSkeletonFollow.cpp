/*
 * Moves the named eye bones toward a world point and puts them back when disabled. OnEnable
 * records where each bone sits, UpdateConstraint steps it in world space and then limits it in the
 * bone's local space around that record, and OnDisable restores the record.
 */
#include "screens/OstrelSkeletonFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"

void OstrelSkeletonFollow::OnEnable() {
  engine::SkeletonConstraint::OnEnable();
  origins.clear();
  engine::SkeletonAnimation* animation = skeletonAnimation();
  engine::Skeleton* skeleton = animation != nullptr ? animation->skeleton() : nullptr;
  for (const std::string& eye : eyes) {
    engine::Skeleton::Bone* bone = skeleton != nullptr ? skeleton->FindBone(eye) : nullptr;
    // A bone that is not found still gets a zero entry, so that origins[i] stays paired with
    // eyes[i].
    origins.push_back(bone != nullptr ? engine::Vector3{bone->x, bone->y, 0.0f} : engine::Vector3{});
  }
}

void OstrelSkeletonFollow::OnDisable() {
  engine::SkeletonAnimation* animation = skeletonAnimation();
  engine::Skeleton* skeleton = animation != nullptr ? animation->skeleton() : nullptr;
  if (skeleton != nullptr) {
    // Both lengths are checked because eyes is public and may have changed since the origins were
    // recorded.
    for (std::size_t i = 0; i < eyes.size() && i < origins.size(); ++i) {
      if (engine::Skeleton::Bone* bone = skeleton->FindBone(eyes[i])) {
        bone->x = origins[i].x;
        bone->y = origins[i].y;
      }
    }
  }
  engine::SkeletonConstraint::OnDisable();
}

void OstrelSkeletonFollow::UpdateConstraint(const engine::SkeletonConstraintContext& context) {
  if (target) targetPosition = target->transform().position();
  const engine::Vector2 goal{targetPosition.x, targetPosition.y};
  // With speed 10, scale 1 and a frame of 0.02 seconds the step is 0.2 world units.
  const float step = speed * context.positionScale * context.deltaTime;
  for (std::size_t i = 0; i < eyes.size() && i < origins.size(); ++i) {
    engine::Skeleton::Bone* bone = context.skeleton.FindBone(eyes[i]);
    if (bone == nullptr) continue;
    const engine::Vector2 at = context.animation.BoneWorldPosition(*bone);
    const engine::Vector2 gap = goal - at;
    const float distance = std::sqrt(gap.Dot(gap));
    // Landing on the goal when it is within one step prevents overshoot and also avoids dividing
    // by a zero distance.
    const engine::Vector2 next = distance <= step ? goal : at + gap * (step / distance);
    context.skeleton.SetBoneWorldPosition(*bone, context.animation.WorldToSkeleton(next));
    // Keep the eye within its socket: its offset from where it sat is at most maxTravel.
    const engine::Vector2 offset{bone->x - origins[i].x, bone->y - origins[i].y};
    const float travel = std::sqrt(offset.Dot(offset));
    // Shortens the offset without turning it: with maxTravel 12, an offset of (9, 12) has length
    // 15, so keep is 0.8 and the offset becomes (7.2, 9.6).
    if (travel > maxTravel && travel > 0.0f) {
      const float keep = maxTravel / travel;
      bone->x = origins[i].x + offset.x * keep;
      bone->y = origins[i].y + offset.y * keep;
    }
  }
}

void OstrelSkeletonFollow::Inspect(engine::Inspector& inspector) const {
  inspector("targetPosition", targetPosition);
  inspector("speed", speed);
  inspector("maxTravel", maxTravel);
}
