/*
 * Polygon geometry built on the sign of a cross product: tests for crossing edges, winding and
 * convexity, and a triangulation by ear clipping. The functions keep no state but build on each
 * other's results. IsConvex and TriangulatePolygon expect counter-clockwise points, which
 * SignedDoubleArea can confirm, and an outline that IsSimplePolygon has passed.
 */
#include "engine/physics/Triangulation.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a vertex on the border
// blocks an ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Only a bounding box test, so p must already be known to lie on the line through a and b.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  float d1 = Cross(c, d, a);
  float d2 = Cross(c, d, b);
  float d3 = Cross(a, b, c);
  float d4 = Cross(a, b, d);
  if (((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
      ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f))) {
    return true;
  }
  return (d1 == 0.0f && OnSegment(a, c, d)) || (d2 == 0.0f && OnSegment(b, c, d)) ||
         (d3 == 0.0f && OnSegment(c, a, b)) || (d4 == 0.0f && OnSegment(d, a, b));
}

}  // namespace

bool IsSimplePolygon(const std::vector<Vector2>& points) {
  std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a corner by construction.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (SegmentsTouch(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return false;
    }
  }
  return true;
}

// Positive for counter-clockwise points: a 2 by 1 rectangle gives 4, or -4 when reversed.
float SignedDoubleArea(const std::vector<Vector2>& points) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Vector2 a = points[i];
    Vector2 b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Straight corners pass. A five-pointed star drawn in one stroke also turns left at each corner,
// so crossings must be ruled out first.
bool IsConvex(const std::vector<Vector2>& points) {
  std::size_t n = points.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) < 0.0f) return false;
  }
  return true;
}

// Needs at least 3 points. Triangles are appended as indices into points, and those found before a
// failure stay in the list. The square (0,0), (2,0), (2,2), (0,2) gives {3,0,1}, then {1,2,3}.
bool TriangulatePolygon(const std::vector<Vector2>& points, std::vector<std::array<int, 3>>& triangles) {
  std::vector<int> ring(points.size());
  std::iota(ring.begin(), ring.end(), 0);
  while (ring.size() > 3) {
    bool clipped = false;
    std::size_t n = ring.size();
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      int ia = ring[(i + n - 1) % n];
      int ib = ring[i];
      int ic = ring[(i + 1) % n];
      Vector2 a = points[static_cast<std::size_t>(ia)];
      Vector2 b = points[static_cast<std::size_t>(ib)];
      Vector2 c = points[static_cast<std::size_t>(ic)];
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex or straight: not an ear
      bool empty = true;
      for (int other : ring) {
        if (other == ia || other == ib || other == ic) continue;
        Vector2 p = points[static_cast<std::size_t>(other)];
        // A vertex on the same spot as a corner (a keyhole outline) doesn't block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // A whole pass found no ear, as happens with a clockwise square; without this exit the loop
    // would never end.
    if (!clipped) return false;
  }
  if (Cross(points[static_cast<std::size_t>(ring[0])], points[static_cast<std::size_t>(ring[1])],
            points[static_cast<std::size_t>(ring[2])]) > 0.0f) {
    triangles.push_back({ring[0], ring[1], ring[2]});
  }
  return true;
}

}  // namespace engine
