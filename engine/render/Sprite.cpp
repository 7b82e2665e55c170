/*
 * Fills gaps in a sprite's definition from its picture, then derives the texel-to-world mapping
 * from rect, pivot and scale.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Textures.h"

namespace engine {

Sprite::Sprite(SpriteDef def)
    : name_(std::move(def.name)),
      texture_(std::move(def.texture)),
      rect_(def.rect),
      pivot_(def.pivot),
      pixelsPerUnit_(def.pixelsPerUnit > 0.0f ? def.pixelsPerUnit : 100.0f) {
  // One side at zero or below is enough to count as empty, and the given x and y are then dropped
  // too.
  if ((rect_.width <= 0.0f || rect_.height <= 0.0f) && texture_ != nullptr) {
    rect_ = {0.0f, 0.0f, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  }
  if (name_.empty() && texture_ != nullptr) name_ = texture_->name();
}

std::shared_ptr<Sprite> Sprite::Create(SpriteDef def) { return std::make_shared<Sprite>(std::move(def)); }

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath, float pixelsPerUnit, Vector2 pivot) {
  auto texture = Textures::Load(resourcePath);
  if (texture == nullptr) return nullptr;
  return Create({.texture = texture, .pivot = pivot, .pixelsPerUnit = pixelsPerUnit, .name = resourcePath});
}

// A 100 × 50 rect at 100 pixels per unit with a centred pivot puts its top-left corner at (-0.5,
// 0.25).
Affine2D Sprite::TexelToLocal() const {
  float inv = 1.0f / pixelsPerUnit_;
  // x: (px - pivotX·w) / ppu; y: ((h - py) - pivotY·h) / ppu.
  return {inv, 0.0f, 0.0f, -inv, -pivot_.x * rect_.width * inv, (1.0f - pivot_.y) * rect_.height * inv};
}

}  // namespace engine
