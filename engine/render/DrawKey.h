#pragma once

#include <cstdint>

namespace engine {

// Where a world drawable stands in the draw order: sorting layer, order in the layer, depth (far
// first), then the order drawables were enabled in (unique, so no two keys are equal).
struct DrawKey {
  int layer = 0;
  int order = 0;
  float z = 0.0f;
  std::uint64_t sequence = 0;

  bool DrawsBefore(const DrawKey& other) const {
    if (layer != other.layer) return layer < other.layer;
    if (order != other.order) return order < other.order;
    if (z != other.z) return z > other.z;  // farther from the camera first
    return sequence < other.sequence;
  }
};

}  // namespace engine
