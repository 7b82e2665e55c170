#pragma once

#include "engine/core/Component.h"

namespace engine {

// The root of a screen-space UI: its children are laid out on the 1920 × 1080 reference canvas,
// which the screen scales uniformly into the 16:9 view. Canvases are drawn over the world, in
// order of `sortingOrder` (then scene order); a canvas inside another one is only a part of it.
class Canvas : public Component {
 public:
  int sortingOrder = 0;

  void Inspect(Inspector& inspector) const override;
};

}  // namespace engine
