#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

// Draws a sprite at its object's transform: tinted by `color`, mirrored by the flips (about
// the pivot), cut by sprite masks as `maskInteraction` says, shaded by its material.
class SpriteRenderer : public WorldDrawable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // The material as authored, possibly shared with other renderers; null draws plainly.
  std::shared_ptr<Material> sharedMaterial;

  // This renderer's own material: on first use a copy of the shared one (or a plain one)
  // replaces it, so changing it touches no other renderer.
  std::shared_ptr<Material> material();

  // The box around the drawn sprite in world units (y up: x, y are the bottom-left corner);
  // empty without a sprite.
  Rect bounds() const;
  // Sprite pixels (x right, y down) to world units.
  Affine2D TexelToWorld() const;

  void BuildDraw(WorldDrawContext& context) const override;
  bool DrawChanged() const override;
  void Inspect(Inspector& inspector) const override;

 private:
  // What shaped the drawing when DrawChanged last looked.
  struct Drawn {
    const Sprite* sprite = nullptr;
    Color color{};
    bool flipX = false;
    bool flipY = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
    const Material* material = nullptr;
    unsigned materialVersion = 0;
    unsigned chainVersion = 0;
    const GameObject* parent = nullptr;
    bool operator==(const Drawn&) const = default;
  };

  bool ownMaterial_ = false;
  mutable Drawn drawn_{};
};

}  // namespace engine
