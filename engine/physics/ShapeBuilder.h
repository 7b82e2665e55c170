#pragma once

#include <box2d/box2d.h>

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// Lays a collider's shapes on a body. Collider shapes are written in the object's local units;
// the builder maps them into the body's Box2D space (offset, the object's scale, the physics
// scale) and turns each shape into a fixture with the collider's material and layer.
class ShapeBuilder {
 public:
  // `scale`: Box2D units per local unit along x and y (signed: a mirrored object has a negative).
  ShapeBuilder(Collider2D& collider, b2Body& body, Vector2 scale);

  // A point of the collider's local space in the body's Box2D space (the offset applied).
  b2Vec2 Map(Vector2 local) const;
  Vector2 scale() const { return scale_; }
  // The object is mirrored along one axis: point lists must be reversed to keep their winding.
  bool mirrored() const { return scale_.x * scale_.y < 0.0f; }

  void Add(const b2Shape& shape);
  // Reports an invalid shape: "CircleCollider2D on 'Bowl/Grain': <problem>".
  void Fail(std::string_view problem);
  int added() const { return added_; }

  // Box2D refuses (or silently replaces) polygons with vertices closer than its weld distance or
  // with no area; true when `points` (Box2D units, convex, counter-clockwise) are safe to use.
  static bool IsSolidPolygon(const b2Vec2* points, int count);

 private:
  Collider2D& collider_;
  b2Body& body_;
  Vector2 scale_;
  int added_ = 0;
};

}  // namespace engine
