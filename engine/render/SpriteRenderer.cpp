/*
 * Turns a sprite with its tint, flips and material into at most one draw command per BuildDraw
 * call, and reports through DrawChanged whether those inputs differ from the previous check.
 * TexelToWorld is the common base: bounds measures the sprite with it, and BuildDraw carries it on
 * to the screen. material() puts the private copy in sharedMaterial itself, so drawing and change
 * checks read one field either way.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

namespace engine {
namespace {

const char* MaskInteractionName(MaskInteraction m) {
  switch (m) {
    case MaskInteraction::None: return "None";
    case MaskInteraction::VisibleInsideMask: return "VisibleInsideMask";
    case MaskInteraction::VisibleOutsideMask: return "VisibleOutsideMask";
  }
  return "?";
}

}  // namespace

std::shared_ptr<Material> SpriteRenderer::material() {
  if (!ownMaterial_) {
    sharedMaterial = sharedMaterial != nullptr ? sharedMaterial->Clone()
                                               : Material::Create(Shader::Sprite, "Sprite (Instance)");
    ownMaterial_ = true;
  }
  return sharedMaterial;
}

Affine2D SpriteRenderer::TexelToWorld() const {
  if (sprite == nullptr) return {};
  // Applied right to left: texels become local units, are mirrored about the local origin, then
  // placed in the world. With flipX a local x of 0.5 lands at -0.5.
  Affine2D flip{flipX ? -1.0f : 1.0f, 0.0f, 0.0f, flipY ? -1.0f : 1.0f, 0.0f, 0.0f};
  return transform().LocalToWorld() * flip * sprite->TexelToLocal();
}

Rect SpriteRenderer::bounds() const {
  if (sprite == nullptr) return {};
  return TexelToWorld().BoundsOf(sprite->rect().width, sprite->rect().height);
}

void SpriteRenderer::BuildDraw(WorldDrawContext& context) const {
  if (sprite == nullptr || sprite->texture() == nullptr || color.a <= 0.0f) return;
  DrawCommand command;
  command.layer = DrawLayer::World;
  command.object = &gameObject();
  command.texture = sprite->texture();
  command.texels = sprite->rect();
  command.toScreen = context.worldToScreen * TexelToWorld();
  command.color = color;
  command.clip = context.viewport;
  // Needs toScreen and texels set above; leaving here spares an off-screen sprite the material and
  // mask work.
  if (!context.Visible(command.ScreenBounds())) return;
  if (sharedMaterial != nullptr) ApplyMaterial(*sharedMaterial, command);
  command.maskInteraction = maskInteraction;
  if (maskInteraction != MaskInteraction::None) context.CollectMasks(command.masks);
  context.list.commands.push_back(std::move(command));
}

bool SpriteRenderer::DrawChanged() const {
  Drawn now{.sprite = sprite.get(),
            .color = color,
            .flipX = flipX,
            .flipY = flipY,
            .maskInteraction = maskInteraction,
            .material = sharedMaterial.get(),
            .materialVersion = sharedMaterial != nullptr ? sharedMaterial->version() : 0u,
            .chainVersion = transform().chainVersion(),
            .parent = gameObject().parent()};
  // Each check that finds a difference replaces the snapshot, so a second call with nothing
  // altered in between returns false. The pointers are only compared, never followed.
  if (now == drawn_) return false;
  drawn_ = now;
  return true;
}

void SpriteRenderer::Inspect(Inspector& inspector) const {
  inspector("sprite", sprite != nullptr ? sprite->name() : std::string());
  inspector("color", color);
  inspector("sortingLayer", sortingLayerName);
  inspector("sortingOrder", sortingOrder);
  // Flips and mask interaction are listed only when they differ from their defaults.
  if (flipX) inspector("flipX", flipX);
  if (flipY) inspector("flipY", flipY);
  if (maskInteraction != MaskInteraction::None)
    inspector("maskInteraction", std::string(MaskInteractionName(maskInteraction)));
  if (sharedMaterial != nullptr) {
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    for (const auto& [name, value] : sharedMaterial->floats()) floats[name] = Inspector::ShortFloat(value);
    inspector("material", floats);
  }
}

}  // namespace engine
