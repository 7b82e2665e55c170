/*
 * Turns an image's settings into at most one draw command, which maps a block of texels onto the
 * element's rectangle and carries the fill and material data. Without a textured sprite, the
 * rectangle's own size serves as the texel block. DrawChanged compares a snapshot of these inputs,
 * so a new setting read by BuildDraw also belongs in Drawn, or changing it would go unnoticed.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

namespace engine {
namespace {

const char* FillMethodName(FillMethod m) {
  switch (m) {
    case FillMethod::None: return "None";
    case FillMethod::Horizontal: return "Horizontal";
    case FillMethod::Vertical: return "Vertical";
    case FillMethod::Radial360: return "Radial360";
  }
  return "?";
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

void Image::BuildDraw(UIDrawContext& context, const UIElement& element) const {
  Color c = drawColor();
  if (c.a <= 0.0f) return;
  Rect r = element.rect;
  DrawCommand command;
  command.layer = DrawLayer::Canvas;
  command.object = &gameObject();
  command.color = c;
  command.clip = context.clip;
  if (sprite != nullptr && sprite->texture() != nullptr) {
    command.texture = sprite->texture();
    command.texels = sprite->rect();
    // The height checks keep both aspect divisions below away from zero.
    if (preserveAspect && sprite->rect().height > 0.0f && r.height > 0.0f) {
      float spriteAspect = sprite->rect().width / sprite->rect().height;
      if (r.width / r.height > spriteAspect) {
        // Too wide, so the height is kept: a 200 × 100 sprite in a 400 × 100 rectangle becomes 200
        // wide, moved right by 100.
        float w = r.height * spriteAspect;
        r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
      } else {
        // Too tall, so the width is kept: the same sprite in a 100 × 100 rectangle becomes 50
        // high, moved down by 25.
        float h = r.width / spriteAspect;
        r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
      }
    }
  } else {
    command.texels = {0.0f, 0.0f, r.width, r.height};
  }
  // The texel size is the divisor in the next step, so an empty block draws nothing.
  if (command.texels.width <= 0.0f || command.texels.height <= 0.0f) return;
  Affine2D placeInRect{r.width / command.texels.width,   0.0f, 0.0f,
                       r.height / command.texels.height, r.x,  r.y};
  // Applied right to left: texels to rectangle, rectangle to canvas, canvas to screen.
  command.toScreen = context.canvasToScreen * element.toCanvas * placeInRect;
  if (type == ImageType::Filled) {
    command.fill = {
        .method = fillMethod, .amount = fillAmount_, .origin = fillOrigin, .clockwise = fillClockwise};
  }
  if (material != nullptr) ApplyMaterial(*material, command);
  context.list.commands.push_back(std::move(command));
}

bool Image::DrawChanged(const UIElement& element) const {
  Drawn now{.sprite = sprite.get(),
            .type = type,
            .fillMethod = fillMethod,
            .fillOrigin = fillOrigin,
            .fillClockwise = fillClockwise,
            .preserveAspect = preserveAspect,
            .fillAmount = fillAmount_,
            .color = drawColor(),
            .material = material.get(),
            .materialVersion = material != nullptr ? material->version() : 0u,
            .element = element};
  if (now == drawn_) return false;
  drawn_ = now;
  return true;
}

void Image::Inspect(Inspector& inspector) const {
  Graphic::Inspect(inspector);
  inspector("sprite", sprite != nullptr ? sprite->name() : std::string());
  if (type == ImageType::Filled) {
    inspector("fillMethod", std::string(FillMethodName(fillMethod)));
    inspector("fillAmount", fillAmount_);
  }
}

}  // namespace engine
