/*
 * Queues text and boxes during a frame and turns them into draw commands in one go. Label and Box
 * apply the current scale as each item is queued, so a later SetScale touches only later items.
 * Emit walks the items in call order, then leaves the queue empty and the scale at 1, so whoever
 * wants another scale sets it again each frame.
 */
#include "engine/render/Overlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"

namespace engine {

Overlay* Overlay::Current() {
  Engine* engine = Engine::TryGet();
  if (engine == nullptr) return nullptr;
  auto* system = engine->GetModule<RenderSystem>();
  return system != nullptr ? &system->overlay() : nullptr;
}

Rect Overlay::Scaled(const Rect& r) const {
  return {r.x * scale_.x, r.y * scale_.y, r.width * scale_.x, r.height * scale_.y};
}

void Overlay::Label(const Rect& rect, std::string_view text, int fontSize, Color color) {
  if (text.empty()) return;
  // The font follows the vertical scale alone: 14 at a scale of 1.5 gives 21. A size that rounds
  // to 0 or below becomes 1.
  auto pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale_.y));
  items_.push_back({true, Scaled(rect), std::string(text), pixels > 0 ? pixels : 1, color});
}

void Overlay::Box(const Rect& rect, Color color) { items_.push_back({false, Scaled(rect), {}, 0, color}); }

void Overlay::Emit(DrawList& list, TextCache& text) {
  for (Item& item : items_) {
    DrawCommand c;
    c.layer = DrawLayer::Overlay;
    c.color = item.color;
    c.clip = item.rect;
    if (!item.isText) {
      c.texels = {0.0f, 0.0f, item.rect.width, item.rect.height};
      c.toScreen = {1.0f, 0.0f, 0.0f, 1.0f, item.rect.x, item.rect.y};
      list.commands.push_back(std::move(c));
      continue;
    }
    TextStyle style{.face = face_,
                    .pixelSize = item.pixelSize,
                    .wrapWidth = std::max(1, static_cast<int>(item.rect.width)),
                    .align = TextAlign::Left};
    // The text starts on a whole pixel so its glyphs aren't blended between two; the clip keeps
    // the unrounded rectangle.
    c.toScreen = {1.0f, 0.0f, 0.0f, 1.0f, std::round(item.rect.x), std::round(item.rect.y)};
    c.textPixelSize = item.pixelSize;
    // Glyph layout comes first, a single picture of the whole text second. The string is moved
    // only after the lookup has read it.
    if (const TextLayout* layout = text.Layout(style, item.text)) {
      c.text = std::move(item.text);
      layout->Emit(text.atlas(), c, list);
      continue;
    }
    auto picture = text.Get(style, item.text);
    if (picture == nullptr) continue;
    c.texture = picture;
    c.texels = {0.0f, 0.0f, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    c.text = std::move(item.text);
    list.commands.push_back(std::move(c));
  }
  items_.clear();
  scale_ = {1.0f, 1.0f};
}

}  // namespace engine
