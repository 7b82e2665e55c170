/*
 * Turns a list of local points into Box2D lines: one chain when one-sided, a separate edge per
 * segment when two-sided. AddShapes runs its checks before it adds anything, so a list that fails
 * them is reported and leaves no partial line.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D(EdgeColliderDef def)
    : Collider2D(def.collider), points_(std::move(def.points)), loop_(def.loop), twoSided_(def.twoSided) {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  RebuildShapes();
}

void EdgeCollider2D::AddShapes(ShapeBuilder& builder) const {
  std::size_t needed = loop_ ? 3 : 2;
  if (points_.size() < needed) {
    builder.Fail(std::string(loop_ ? "a loop" : "an edge") + " needs at least " + std::to_string(needed) +
                 " points");
    return;
  }
  std::vector<b2Vec2> v;
  v.reserve(points_.size());
  for (Vector2 p : points_) v.push_back(builder.Map(p));
  // Mirroring turns the line's solid side over; walking it backwards turns it back.
  if (builder.mirrored()) std::reverse(v.begin(), v.end());
  // An open line has one segment fewer than points, while a loop wraps round through the modulo:
  // with 4 points its segment 3 joins points 3 and 0.
  std::size_t segments = loop_ ? v.size() : v.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    // Measured after mapping, because a small object scale can bring distinct local points within
    // Box2D's tolerance.
    if (b2DistanceSquared(v[i], v[(i + 1) % v.size()]) <= b2_linearSlop * b2_linearSlop) {
      builder.Fail("points " + std::to_string(i) + " and " + std::to_string((i + 1) % v.size()) +
                   " are too close together");
      return;
    }
  }
  if (twoSided_) {
    for (std::size_t i = 0; i < segments; ++i) {
      b2EdgeShape edge;
      edge.SetTwoSided(v[i], v[(i + 1) % v.size()]);
      builder.Add(edge);
    }
    return;
  }
  b2ChainShape chain;
  int count = static_cast<int>(v.size());
  if (loop_) {
    chain.CreateLoop(v.data(), count);
  } else {
    // Ghost vertices carry the first and last segments straight on.
    b2Vec2 before = v.front() + (v.front() - v[1]);
    // A line ending in (0, 0), (2, 1) gets its ghost at (4, 2).
    b2Vec2 after = v.back() + (v.back() - v[v.size() - 2]);
    chain.CreateChain(v.data(), count, before, after);
  }
  builder.Add(chain);
}

}  // namespace engine
