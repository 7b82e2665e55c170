#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

// A shape (the sprite's pixels with alpha above the cutoff) at its object's transform that
// hides what masked sprite renderers draw inside it (VisibleOutsideMask) or everything they
// draw outside it (VisibleInsideMask). The mask itself is never drawn. Switch it on and off
// with SetEnabled. By default it acts on every masked renderer; with a custom range only on
// those sorted above (back layer, back order) and up to (front layer, front order).
class SpriteMask : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  float alphaCutoff = 0.2f;  // 0..1
  bool isCustomRangeActive = false;
  std::string frontSortingLayerName = "Default";
  int frontSortingOrder = 0;
  std::string backSortingLayerName = "Default";
  int backSortingOrder = 0;

  void Inspect(Inspector& inspector) const override;
};

}  // namespace engine
