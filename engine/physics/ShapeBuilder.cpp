/*
 * Gives a collider its fixtures: points go through Map, finished shapes through Add, which records
 * each fixture in the collider, and problems go to the log.
 */
#include "engine/physics/ShapeBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace engine {

ShapeBuilder::ShapeBuilder(Collider2D& collider, b2Body& body, Vector2 scale)
    : collider_(collider), body_(body), scale_(scale) {}

b2Vec2 ShapeBuilder::Map(Vector2 local) const {
  Vector2 p = local + collider_.offset();
  return {p.x * scale_.x, p.y * scale_.y};
}

void ShapeBuilder::Add(const b2Shape& shape) {
  // Box2D clones the shape, so callers may pass one that lives on the stack.
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = collider_.friction();
  def.restitution = collider_.restitution();
  def.density = collider_.density();
  def.isSensor = collider_.isTrigger();
  // Leads from the fixture back to its collider; the pointer dangles if the collider is freed
  // before the fixture.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
  collider_.fixtures_.push_back(body_.CreateFixture(&def));
  ++added_;
}

void ShapeBuilder::Fail(std::string_view problem) {
  LogError(collider_.TypeName() + " on '" + collider_.gameObject().Path() + "': " + std::string(problem));
}

bool ShapeBuilder::IsSolidPolygon(const b2Vec2* points, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  for (int i = 0; i < count; ++i) {
    // Compares every pair, not just neighbours, because Box2D welds any vertices this close.
    for (int j = i + 1; j < count; ++j) {
      if (b2DistanceSquared(points[i], points[j]) <= b2_linearSlop * b2_linearSlop) return false;
    }
  }
  float twiceArea = 0.0f;
  for (int i = 0; i < count; ++i) {
    const b2Vec2& a = points[i];
    const b2Vec2& b = points[(i + 1) % count];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // Clockwise points give a negative sum and fail too.
  return twiceArea > 2.0f * b2_linearSlop * b2_linearSlop;
}

}  // namespace engine
