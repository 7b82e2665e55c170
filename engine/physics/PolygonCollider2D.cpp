/*
 * Turns an outline of local points into Box2D polygon fixtures. AddShapes maps the stored points
 * into Box2D units, makes them counter-clockwise, drops needless corners and rejects outlines that
 * are flat or cross themselves. A small convex outline becomes one fixture; otherwise it is cut
 * into triangles with a fixture for each usable one. The order matters, since the later tests rely
 * on the winding and cleanup done before them.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/Triangulation.h"

namespace engine {
namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Drops repeated points and corners that don't turn (they only confuse the ear clipper).
std::vector<Vector2> Simplify(std::vector<Vector2> points) {
  bool changed = true;
  while (changed && points.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
      std::size_t n = points.size();
      Vector2 a = points[(i + n - 1) % n];
      Vector2 b = points[i];
      Vector2 c = points[(i + 1) % n];
      float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      float scale = (b - a).Length() * (c - a).Length();
      // The cross product is compared with the side lengths, so the straightness test doesn't
      // depend on size. With (0,0), (1,0), (2,0), (2,2) the second point has cross 0 and goes.
      // Each removal changes its neighbours' corners, so the scan starts over. An outline lying on
      // one line shrinks to two points, which the caller must check for.
      if ((b - a).Length() <= b2_linearSlop || std::fabs(cross) <= 1e-6f * scale) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return points;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D(PolygonColliderDef def)
    : Collider2D(def.collider), points_(std::move(def.points)) {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  RebuildShapes();
}

void PolygonCollider2D::AddShapes(ShapeBuilder& builder) const {
  if (points_.size() < 3) {
    builder.Fail("a polygon needs at least 3 points");
    return;
  }
  std::vector<Vector2> outline;
  outline.reserve(points_.size());
  for (Vector2 p : points_) {
    b2Vec2 m = builder.Map(p);
    outline.push_back({m.x, m.y});
  }
  // A mirrored object flips the winding, so it is measured on the mapped points, not the stored
  // ones.
  if (SignedDoubleArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  outline = Simplify(std::move(outline));
  if (outline.size() < 3 || SignedDoubleArea(outline) <= 2.0f * b2_linearSlop * b2_linearSlop) {
    builder.Fail("the polygon has no area");
    return;
  }
  if (!IsSimplePolygon(outline)) {
    builder.Fail("the outline crosses itself");
    return;
  }
  if (outline.size() <= static_cast<std::size_t>(b2_maxPolygonVertices) && IsConvex(outline)) {
    std::vector<b2Vec2> v;
    for (Vector2 p : outline) v.push_back(ToB2(p));
    // A convex outline that fails here, such as one with two opposite corners nearly touching, is
    // still tried as triangles.
    if (ShapeBuilder::IsSolidPolygon(v.data(), static_cast<int>(v.size()))) {
      b2PolygonShape shape;
      shape.Set(v.data(), static_cast<int>(v.size()));
      builder.Add(shape);
      return;
    }
  }
  std::vector<std::array<int, 3>> triangles;
  if (!TriangulatePolygon(outline, triangles)) {
    builder.Fail("the outline crosses itself");
    return;
  }
  for (const auto& t : triangles) {
    b2Vec2 v[3] = {ToB2(outline[static_cast<std::size_t>(t[0])]),
                   ToB2(outline[static_cast<std::size_t>(t[1])]),
                   ToB2(outline[static_cast<std::size_t>(t[2])])};
    // Slivers too thin for Box2D are left out; the rest of the outline still collides.
    if (!ShapeBuilder::IsSolidPolygon(v, 3)) continue;
    b2PolygonShape shape;
    shape.Set(v, 3);
    builder.Add(shape);
  }
  if (builder.added() == 0) builder.Fail("the polygon is too thin to simulate");
}

}  // namespace engine
