/*
 * Builds a Box2D circle from a local radius and the object's scale, centred on the object's
 * origin.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/Inspector.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

CircleCollider2D::CircleCollider2D(CircleColliderDef def) : Collider2D(def.collider), radius_(def.radius) {}

void CircleCollider2D::AddShapes(ShapeBuilder& builder) const {
  // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (2, -3)
  // gives 1.5.
  float scale = std::max(std::fabs(builder.scale().x), std::fabs(builder.scale().y));
  float r = radius_ * scale;
  // Written as a negation so that a NaN radius is refused too.
  if (!(r > b2_linearSlop)) {
    builder.Fail("the radius is too small to simulate (it is " + std::to_string(radius_) + ")");
    return;
  }
  b2CircleShape circle;
  circle.m_p = builder.Map({0.0f, 0.0f});
  circle.m_radius = r;
  builder.Add(circle);
}

void CircleCollider2D::Inspect(Inspector& inspector) const {
  Collider2D::Inspect(inspector);
  inspector("radius", radius_);
}

}  // namespace engine
