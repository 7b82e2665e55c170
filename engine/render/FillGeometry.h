#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// The part of a picture that a fill shows, as a polygon in the picture's unit square (s right,
// t down, both 0..1). The polygon is drawn as a fan of triangles around its first point; a
// radial fill starts at the centre, so sectors of more than half a turn work too.
class FillGeometry {
 public:
  // Writes the polygon into `out` (cleared first); empty when nothing shows. A fill of None,
  // or an amount of 1 or more, shows the whole square.
  static void Polygon(const DrawFill& fill, std::vector<Vector2>& out);
  // Area of a fan polygon (a fraction of the unit square).
  static float Area(const std::vector<Vector2>& polygon);
};

}  // namespace engine
