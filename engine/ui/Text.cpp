/*
 * Draws a string by one of two routes: separate glyphs from a layout, or one picture of the whole
 * text when a material effect needs it or no layout comes back. BuildDraw computes size, alignment
 * and transform once for both routes. PreferredSize measures the unwrapped text in canvas units,
 * independently of the window. DrawChanged remembers the inputs that shaped the last drawing,
 * including the font face, which follows a language shared by all texts that set none of their
 * own.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Changing this needs no walk over the texts: DrawChanged compares the resulting face and so
// notices the switch.
TextLanguage g_currentLanguage = TextLanguage::Chinese;

// Both helpers rely on TextAnchor listing its values row by row, three to a row: value 5 gives
// column 2 and row 1, the middle right.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

// Replaces the white that Graphic starts with by a dark grey.
Text::Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

void Text::SetCurrentLanguage(TextLanguage language) { g_currentLanguage = language; }
TextLanguage Text::currentLanguage() { return g_currentLanguage; }

// The text's own language wins over the shared one, and anything other than Japanese uses the
// Chinese face.
FontFace Text::face() const {
  return language.value_or(g_currentLanguage) == TextLanguage::Japanese ? FontFace::Japanese
                                                                        : FontFace::Chinese;
}

Vector2 Text::PreferredSize() const {
  // Without a running engine or a render system there is nothing to measure with, and the size is
  // zero.
  Engine* engine = Engine::TryGet();
  RenderSystem* render = engine != nullptr ? engine->GetModule<RenderSystem>() : nullptr;
  if (render == nullptr || text.empty() || fontSize <= 0) return {};
  // Uses fontSize unscaled, so one pixel of the measured picture equals one canvas unit. A
  // wrapWidth of 0 means no wrapping.
  TextStyle style{.face = face(),
                  .pixelSize = fontSize,
                  .wrapWidth = 0,
                  .align = static_cast<TextAlign>(Column(alignment)),
                  .lineSpacing = lineSpacing};
  std::shared_ptr<const Texture> picture = render->textCache().Get(style, text);
  if (picture == nullptr) return {};
  return {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
}

void Text::BuildDraw(UIDrawContext& context, const UIElement& element) const {
  Color c = drawColor();
  if (text.empty() || c.a <= 0.0f || fontSize <= 0) return;
  // Rendered at the size it shows on screen, so it stays sharp in any window; an element's
  // own scale (a pop-in tween) stretches the picture instead of rendering every frame.
  int pixelSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * context.canvasScale)));
  const Rect& r = element.rect;
  // The wrap width is in pixels, like the font size: 300 canvas units at a scale of 0.5 become
  // 150. It is kept at 1 or more because 0 would turn wrapping off for a very narrow element.
  TextStyle style{.face = face(),
                  .pixelSize = pixelSize,
                  .wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap
                                   ? std::max(1, static_cast<int>(std::floor(r.width * context.canvasScale)))
                                   : 0,
                  .align = static_cast<TextAlign>(Column(alignment)),
                  .lineSpacing = lineSpacing};
  // Fills and dissolves work on a whole picture of the text; everything else draws glyphs.
  bool effects = material != nullptr && material->shader() != Shader::Sprite;
  const TextLayout* layout = effects ? nullptr : context.text.Layout(style, text);
  std::shared_ptr<const Texture> picture;
  if (layout == nullptr) {
    // Reached for effects and also when Layout returns null; if there is no picture either,
    // nothing is drawn.
    picture = context.text.Get(style, text);
    if (picture == nullptr) return;
  }
  float pixelsWide =
      layout != nullptr ? static_cast<float>(layout->width) : static_cast<float>(picture->width());
  float pixelsHigh =
      layout != nullptr ? static_cast<float>(layout->height) : static_cast<float>(picture->height());
  // Back to canvas units, so the text can be aligned within the element's rectangle, which uses
  // the same units.
  float w = pixelsWide / context.canvasScale;  // canvas units
  float h = pixelsHigh / context.canvasScale;
  // The column scales half the spare width by 0, 1 or 2: text 80 wide in a rectangle of 200 starts
  // at 0, 60 or 120. Text wider than the rectangle gets a negative shift, so centred text spills
  // out equally on both sides.
  float x = r.x + (r.width - w) * 0.5f * static_cast<float>(Column(alignment));
  float y = r.y + (r.height - h) * 0.5f * static_cast<float>(Row(alignment));
  DrawCommand command;
  command.layer = DrawLayer::Canvas;
  command.object = &gameObject();
  // Null on the glyph route, where Emit is given the atlas instead.
  command.texture = picture;
  command.texels = {0.0f, 0.0f, pixelsWide, pixelsHigh};
  float inv = 1.0f / context.canvasScale;
  // Shrinks pixels to canvas units, which the canvas-to-screen scale then undoes: at a scale of
  // 0.5, inv is 2 and the product is 1. An unscaled element thus shows one texel per screen pixel.
  command.toScreen = context.canvasToScreen * element.toCanvas * Affine2D{inv, 0.0f, 0.0f, inv, x, y};
  // Land on whole pixels when nothing turns or scales it, so glyphs stay crisp.
  if (command.toScreen.b == 0.0f && command.toScreen.c == 0.0f &&
      std::fabs(command.toScreen.a - 1.0f) < 1e-4f && std::fabs(command.toScreen.d - 1.0f) < 1e-4f) {
    command.toScreen.tx = std::round(command.toScreen.tx);
    command.toScreen.ty = std::round(command.toScreen.ty);
  }
  command.color = c;
  command.clip = context.clip;
  command.textPixelSize = pixelSize;
  // The string goes straight into the list's own (reused) storage: a label drawn again each
  // frame copies its text without allocating.
  std::vector<DrawCommand>& commands = context.list.commands;
  // Emit may append several commands or none, so the position is remembered to find the first one
  // afterwards.
  const std::size_t first = commands.size();
  if (layout != nullptr) {
    // Here the command acts as a template for the glyphs, so everything they share must be set
    // before this call.
    layout->Emit(context.text.atlas(), command, context.list);
  } else {
    if (material != nullptr) ApplyMaterial(*material, command);
    context.list.Add(command);
  }
  // Only the first command carries the string, and the size check avoids touching an earlier
  // graphic's command when nothing was added.
  if (commands.size() > first) commands[first].text = text;
}

bool Text::DrawChanged(const UIElement& element) const {
  const Material* m = material.get();
  unsigned materialVersion = m != nullptr ? m->version() : 0u;
  Color c = drawColor();
  FontFace f = face();
  // Compared field by field, so an unchanged text is recognised without copying its string into a
  // temporary snapshot.
  if (drawn_.text == text && drawn_.fontSize == fontSize && drawn_.alignment == alignment &&
      drawn_.horizontalOverflow == horizontalOverflow && drawn_.lineSpacing == lineSpacing &&
      drawn_.face == f && drawn_.color == c && drawn_.material == m &&
      drawn_.materialVersion == materialVersion && drawn_.element == element) {
    return false;
  }
  drawn_.text = text;  // allocates only when the string grew
  drawn_.fontSize = fontSize;
  drawn_.alignment = alignment;
  drawn_.horizontalOverflow = horizontalOverflow;
  drawn_.lineSpacing = lineSpacing;
  drawn_.face = f;
  drawn_.color = c;
  // Held only for comparison; the version beside it reveals edits made to the same material
  // object.
  drawn_.material = m;
  drawn_.materialVersion = materialVersion;
  drawn_.element = element;
  return true;
}

void Text::Inspect(Inspector& inspector) const {
  inspector("text", text);
  inspector("fontSize", fontSize);
  Graphic::Inspect(inspector);
}

}  // namespace engine
