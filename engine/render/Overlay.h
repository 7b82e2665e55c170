#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"

namespace engine {

class TextCache;

// Immediate-mode drawing over everything else, for debug text such as an on-screen log. Calls
// made during a frame (from Update, or from an OverlayClient when the overlay is drawn) are
// drawn at the end of that frame and then forgotten. Coordinates are window pixels, origin
// top-left, multiplied by the current scale (so a 1200 × 800 layout can fill any window).
class Overlay {
 public:
  // The overlay of the running engine's RenderSystem; null without one.
  static Overlay* Current();

  void SetScale(Vector2 scale) { scale_ = scale; }
  Vector2 scale() const { return scale_; }

  // Text wrapped to the rectangle's width and cut off at its edges.
  void Label(const Rect& rect, std::string_view text, int fontSize = 14, Color color = Color::White());
  void Box(const Rect& rect, Color color);
  // Nothing asked for since the last Emit.
  bool empty() const { return items_.empty(); }

  // The RenderSystem's side: turns what was asked for into commands, then starts afresh.
  void Emit(DrawList& list, TextCache& text);

 private:
  struct Item {
    bool isText = false;
    Rect rect{};  // window pixels, scale applied
    std::string text;
    int pixelSize = 0;
    Color color{};
  };
  Rect Scaled(const Rect& r) const;

  std::vector<Item> items_;
  Vector2 scale_{1.0f, 1.0f};
  FontFace face_ = FontFace::Chinese;
};

// A component that draws on the overlay each frame, when the overlay is drawn.
class OverlayClient {
 public:
  virtual ~OverlayClient() = default;
  virtual void OnOverlay(Overlay& overlay) = 0;
};

}  // namespace engine
