/*
 * A box collider that keeps its size in local units; the object's scale is applied when AddShapes
 * builds the polygon, so SetSize rebuilds the shapes.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

struct BoxColliderDef {
  Vector2 size{1.0f, 1.0f};  // full width and height, local units
  ColliderDef collider{};
};

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(BoxColliderDef def = {});

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

  void Inspect(Inspector& inspector) const override;

 protected:
  void AddShapes(ShapeBuilder& builder) const override;

 private:
  Vector2 size_;
};

}  // namespace engine
