/*
 * Keeps the `on_mask` flag and the mask's enabled state in step, with both inite_tile overloads
 * clearing them and On_mask setting them.
 */
#include "food/refresh_tile.h"

#include "engine/core/Inspector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

void refresh_tile::inite_tile() {
  if (mask) mask->SetEnabled(false);
  on_mask = false;
}

void refresh_tile::inite_tile(std::shared_ptr<engine::Sprite> sprite) {
  if (sprite_modle) sprite_modle->sprite = std::move(sprite);
  inite_tile();
}

void refresh_tile::On_mask() {
  // Repeated calls stop here until inite_tile clears the flag, which makes the tile usable again.
  if (on_mask) return;
  on_mask = true;
  if (mask) mask->SetEnabled(true);
}

void refresh_tile::Inspect(engine::Inspector& inspector) const {
  inspector("mask", mask ? mask->enabled() : false);
  inspector("sprite_modle",
            sprite_modle && sprite_modle->sprite ? sprite_modle->sprite->name() : std::string());
  inspector("on_mask", on_mask);
}
