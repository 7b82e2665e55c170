#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// One attachment of a posed skeleton, ready to draw: a sprite region stretched over four
// world-space corners. Corners go bottom-left, bottom-right, top-right, top-left of the
// attachment's own rectangle (texture u,v = (0,1), (1,1), (1,0), (0,0) with v down), so a
// mirrored or turned bone shows in the corners, not in a flag.
struct SkeletonQuad {
  std::string region;
  std::array<Vector2, 4> corners{};
  Color color = Color::White();  // slot colour times the skeleton's
  std::string sortingLayer;
  int sortingOrder = 0;
  int slot = 0;  // index in draw order
};

}  // namespace engine
