#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonConstraint.h"

namespace engine {
class GameObject;
}

// Eyes that follow a point: each eye bone moves straight toward the target's world position at
// a bounded speed, and never further from where it sat when the constraint was enabled than
// `maxTravel`, so the pupils stay inside their sockets however far the point is.
class OstrelSkeletonFollow : public engine::SkeletonConstraint {
 public:
  std::vector<std::string> eyes;           // the eye bones, by name
  engine::Ref<engine::GameObject> target;  // may be empty: then `targetPosition` is followed
  engine::Vector3 targetPosition{};        // world point followed; kept from `target` when set
  float speed = 10.0f;                     // world units per second, before the skeleton's scale
  float maxTravel = 12.0f;                 // skeleton units an eye may move from its origin

  void OnEnable() override;
  void OnDisable() override;
  void UpdateConstraint(const engine::SkeletonConstraintContext& context) override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  std::vector<engine::Vector3> origins;  // each eye's local position when enabled
};
