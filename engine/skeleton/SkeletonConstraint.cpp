/*
 * Links a constraint to the SkeletonAnimation on or above its object while it is enabled.
 */
#include "engine/skeleton/SkeletonConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

void SkeletonConstraint::OnEnable() {
  SkeletonAnimation* animation = gameObject().GetComponentInParent<SkeletonAnimation>();
  if (animation == nullptr) {
    LogWarning(TypeName() + " on '" + gameObject().Path() +
               "' has no SkeletonAnimation on its object or above it");
    return;
  }
  // Kept so that OnDisable leaves the same animation it joined, even if the object has a new
  // parent by then.
  animation_ = animation;
  animation->AddConstraint(*this);
}

void SkeletonConstraint::OnDisable() {
  // Null when no animation was found or it is already destroyed.
  if (SkeletonAnimation* animation = animation_.get()) animation->RemoveConstraint(*this);
  animation_ = nullptr;
}

}  // namespace engine
