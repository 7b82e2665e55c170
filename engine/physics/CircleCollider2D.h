#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

struct CircleColliderDef {
  float radius = 0.5f;  // local units; scaled by the larger of the object's x and y scale
  ColliderDef collider{};
};

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(CircleColliderDef def = {});

  void Inspect(Inspector& inspector) const override;

 protected:
  void AddShapes(ShapeBuilder& builder) const override;

 private:
  float radius_;
};

}  // namespace engine
