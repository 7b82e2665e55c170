/*
 * Turns a fill amount into the outline of the shown part of a unit square, and measures such
 * outlines. Polygon settles full and empty fills first, so its cases work with an amount strictly
 * between 0 and 1. Straight fills become a rectangle, a radial one the centre followed by edge
 * points in sweep order. Area walks the same fan around the first point.
 */
#include "engine/render/FillGeometry.h"

#include <cmath>

namespace engine {
namespace {

// Angles are degrees clockwise on screen from 12 o'clock.
Vector2 BoundaryPoint(float degrees) {
  float rad = degrees * kDeg2Rad;
  Vector2 d{std::sin(rad), -std::cos(rad)};  // t grows downward
  // Stretches the direction until its longer component is 0.5, which lands on the square's edge:
  // 45° gives the corner (1, 0).
  float k = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return {0.5f + d.x * k, 0.5f + d.y * k};
}

void Square(std::vector<Vector2>& out) {
  out.assign({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
}

float StartAngle(int origin) {
  switch (origin) {
    case 0: return 180.0f;  // bottom
    case 1: return 90.0f;   // right
    case 2: return 0.0f;    // top
    case 3: return 270.0f;  // left
    default: return 0.0f;
  }
}

}  // namespace

void FillGeometry::Polygon(const DrawFill& fill, std::vector<Vector2>& out) {
  out.clear();
  if (fill.method == FillMethod::None || fill.amount >= 1.0f) {
    Square(out);
    return;
  }
  if (!(fill.amount > 0.0f)) return;  // also NaN
  float a = fill.amount;
  switch (fill.method) {
    case FillMethod::None: break;
    case FillMethod::Horizontal: {
      float s0 = fill.origin == 1 ? 1.0f - a : 0.0f;
      out.assign({{s0, 0.0f}, {s0 + a, 0.0f}, {s0 + a, 1.0f}, {s0, 1.0f}});
      break;
    }
    case FillMethod::Vertical: {
      // t grows downward, so a fill from the bottom starts at 1 - a: 0.25 covers t 0.75 to 1.
      float t0 = fill.origin == 1 ? 0.0f : 1.0f - a;
      out.assign({{0.0f, t0}, {1.0f, t0}, {1.0f, t0 + a}, {0.0f, t0 + a}});
      break;
    }
    case FillMethod::Radial360: {
      float start = StartAngle(fill.origin);
      float sweep = 360.0f * a;
      out.push_back({0.5f, 0.5f});
      out.push_back(BoundaryPoint(start));
      // Corners lie at 45°, 135°, 225° and 315°: add those inside the sweep, nearest first.
      float offsets[4];
      for (int k = 0; k < 4; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        // Degrees from the start to the corner, along the sweep. From 180° clockwise the offsets
        // are 225, 315, 45 and 135, so a sweep of 90° takes only the corner at 225°.
        float off = fill.clockwise ? corner - start : start - corner;
        off = std::fmod(off, 360.0f);
        if (off < 0.0f) off += 360.0f;
        offsets[k] = off;
      }
      for (int step = 0; step < 4; ++step) {
        // The corner with the smallest offset not yet taken.
        int best = -1;
        for (int k = 0; k < 4; ++k) {
          if (offsets[k] < 0.0f) continue;
          if (best < 0 || offsets[k] < offsets[best]) best = k;
        }
        // A corner exactly at the sweep's end is left to the closing point, which would otherwise
        // repeat it.
        if (best < 0 || offsets[best] >= sweep) break;
        float angle = fill.clockwise ? start + offsets[best] : start - offsets[best];
        out.push_back(BoundaryPoint(angle));
        offsets[best] = -1.0f;
      }
      out.push_back(BoundaryPoint(fill.clockwise ? start + sweep : start - sweep));
      break;
    }
  }
}

float FillGeometry::Area(const std::vector<Vector2>& polygon) {
  float area = 0.0f;
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    // Each triangle counts as positive, so either winding gives the same area.
    Vector2 a = polygon[i] - polygon[0];
    Vector2 b = polygon[i + 1] - polygon[0];
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

}  // namespace engine
