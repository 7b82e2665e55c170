#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

// One tile of a side dish: its mask, off until the piece it stands for is eaten, then cutting
// the tile's area out of the dish picture.
class refresh_tile : public engine::Component {
 public:
  engine::Ref<engine::SpriteMask> mask;
  engine::Ref<engine::SpriteRenderer> sprite_modle;  // the tile's own slice, in the picture-per-tile layout
  bool on_mask = false;

  void inite_tile();
  void inite_tile(std::shared_ptr<engine::Sprite> sprite);
  // Switches the mask on, once.
  void On_mask();

  void Inspect(engine::Inspector& inspector) const override;
};
