#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/Inspector.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

BoxCollider2D::BoxCollider2D(BoxColliderDef def) : Collider2D(def.collider), size_(def.size) {}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  RebuildShapes();
}

void BoxCollider2D::AddShapes(ShapeBuilder& builder) const {
  float hx = 0.5f * size_.x * std::fabs(builder.scale().x);
  float hy = 0.5f * size_.y * std::fabs(builder.scale().y);
  // Box2D rounds polygons with a skin of b2_polygonRadius; the core is shrunk by it so the
  // rounded box is as big as asked and boxes stacked on boxes touch where they should.
  if (!(hx > b2_polygonRadius + b2_linearSlop) || !(hy > b2_polygonRadius + b2_linearSlop)) {
    builder.Fail("the size is too small to simulate (it is " + std::to_string(size_.x) + " x " +
                 std::to_string(size_.y) + ")");
    return;
  }
  b2PolygonShape box;
  box.SetAsBox(hx - b2_polygonRadius, hy - b2_polygonRadius, builder.Map({0.0f, 0.0f}), 0.0f);
  builder.Add(box);
}

void BoxCollider2D::Inspect(Inspector& inspector) const {
  Collider2D::Inspect(inspector);
  inspector("size", size_);
}

}  // namespace engine
