/*
 * Checks the polygons that cut a partly filled picture down to its visible part, in unit-square
 * coordinates. A table of fills is compared both by area and by probe points, because a quarter on
 * the wrong side would still have the right area. A second test grows one radial fill in a hundred
 * steps and watches its area and bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FillGeometry.h"

using namespace engine;

namespace {

// Whether a point lies in a fan polygon (one of its triangles).
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
  // Twice the signed area of triangle abc; its sign tells on which side of line ab the point c
  // lies.
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  // Fewer than three points make no triangle, so the loop is skipped and nothing is inside;
  // writing i + 1 also avoids the wrap of size() - 1 on an empty polygon.
  for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
    float d1 = cross(poly[0], poly[i], p);
    float d2 = cross(poly[i], poly[i + 1], p);
    float d3 = cross(poly[i + 1], poly[0], p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Mixed signs put p outside. Either sign alone is accepted, so the winding doesn't matter, and
    // a zero counts a point on an edge as inside.
    if (!(neg && pos)) return true;
  }
  return false;
}

// Probe points in the four quadrants of the unit square (t grows downward).
const Vector2 kTopRight{0.8f, 0.2f};
const Vector2 kBottomRight{0.8f, 0.8f};
const Vector2 kBottomLeft{0.2f, 0.8f};
const Vector2 kTopLeft{0.2f, 0.2f};

struct Case {
  const char* name;
  // Given as method, amount, origin and clockwise. The origin's meaning depends on the method:
  // radial 0 is bottom, 1 right, 2 top; horizontal 0 is left, 1 right; vertical 0 is bottom, 1
  // top.
  DrawFill fill;
  float area;
  std::vector<Vector2> shown;
  std::vector<Vector2> hidden;
};

}  // namespace

TEST(FillGeometry, EachFillShowsTheRightPartOfThePicture) {
  const std::vector<Case> cases = {
      {"radial quarter from 12 o'clock clockwise",
       {FillMethod::Radial360, 0.25f, 2, true},
       0.25f,
       {kTopRight},
       {kBottomRight, kBottomLeft, kTopLeft}},
      {"radial quarter counter-clockwise",
       {FillMethod::Radial360, 0.25f, 2, false},
       0.25f,
       {kTopLeft},
       {kTopRight, kBottomRight, kBottomLeft}},
      {"radial eighth stops at the corner",
       {FillMethod::Radial360, 0.125f, 2, true},
       0.125f,
       {{0.55f, 0.1f}},
       {{0.9f, 0.45f}, kTopLeft}},
      {"radial half",
       {FillMethod::Radial360, 0.5f, 2, true},
       0.5f,
       {kTopRight, kBottomRight},
       {kBottomLeft, kTopLeft}},
      {"radial three quarters is more than half a turn",
       {FillMethod::Radial360, 0.75f, 2, true},
       0.75f,
       {kTopRight, kBottomRight, kBottomLeft},
       {kTopLeft}},
      {"radial quarter from the bottom",
       {FillMethod::Radial360, 0.25f, 0, true},
       0.25f,
       {kBottomLeft},
       {kTopRight, kBottomRight, kTopLeft}},
      {"radial quarter from the right",
       {FillMethod::Radial360, 0.25f, 1, true},
       0.25f,
       {kBottomRight},
       {kTopRight, kBottomLeft, kTopLeft}},
      {"horizontal from the left",
       {FillMethod::Horizontal, 0.3f, 0, true},
       0.3f,
       {{0.1f, 0.5f}},
       {{0.5f, 0.5f}}},
      {"horizontal from the right",
       {FillMethod::Horizontal, 0.3f, 1, true},
       0.3f,
       {{0.9f, 0.5f}},
       {{0.5f, 0.5f}}},
      {"vertical from the bottom",
       {FillMethod::Vertical, 0.4f, 0, true},
       0.4f,
       {{0.5f, 0.9f}},
       {{0.5f, 0.3f}}},
      {"vertical from the top", {FillMethod::Vertical, 0.4f, 1, true}, 0.4f, {{0.5f, 0.1f}}, {{0.5f, 0.7f}}},
      {"full radial",
       {FillMethod::Radial360, 1.0f, 2, true},
       1.0f,
       {kTopRight, kBottomRight, kBottomLeft, kTopLeft},
       {}},
      {"no fill shows all", {FillMethod::None, 0.1f, 0, true}, 1.0f, {kTopRight, kBottomLeft}, {}},
      {"empty radial",
       {FillMethod::Radial360, 0.0f, 2, true},
       0.0f,
       {},
       {kTopRight, kBottomRight, kBottomLeft, kTopLeft}},
      {"negative amount", {FillMethod::Horizontal, -0.5f, 0, true}, 0.0f, {}, {{0.1f, 0.5f}}},
  };
  // Shared by all cases, so Polygon must replace what the last fill left; leftover points would
  // upset the next area.
  std::vector<Vector2> poly;
  for (const Case& c : cases) {
    FillGeometry::Polygon(c.fill, poly);
    EXPECT_NEAR(FillGeometry::Area(poly), c.area, 1e-4f) << c.name;
    for (Vector2 p : c.shown) EXPECT_TRUE(Inside(poly, p)) << c.name << " should show " << p.x << "," << p.y;
    for (Vector2 p : c.hidden)
      EXPECT_FALSE(Inside(poly, p)) << c.name << " should hide " << p.x << "," << p.y;
  }
}

TEST(FillGeometry, RadialFillGrowsSteadilyAndStaysInsideTheSquare) {
  std::vector<Vector2> poly;
  float previous = 0.0f;
  for (int i = 1; i <= 100; ++i) {
    FillGeometry::Polygon({FillMethod::Radial360, static_cast<float>(i) / 100.0f, 2, true}, poly);
    float area = FillGeometry::Area(poly);
    // Only growth is compared, not area against amount: a ray turned a sixteenth of a turn from
    // the top sweeps about 0.052 of the square, not 0.0625.
    EXPECT_GT(area, previous) << "amount " << i;
    previous = area;
    for (Vector2 p : poly) {
      EXPECT_GE(p.x, -1e-5f);
      EXPECT_LE(p.x, 1.0f + 1e-5f);
      EXPECT_GE(p.y, -1e-5f);
      EXPECT_LE(p.y, 1.0f + 1e-5f);
    }
  }
}
