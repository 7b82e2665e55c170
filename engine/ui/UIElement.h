#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where one UI object lies: its rectangle in its own frame (canvas units, y down, origin at its
// pivot) and the transform from that frame to the canvas, which carries the scale and rotation
// of it and its parents.
struct UIElement {
  Rect rect{};
  Affine2D toCanvas;
  constexpr bool operator==(const UIElement&) const = default;

  Vector2 ToLocal(Vector2 canvasPoint) const { return toCanvas.Inverse().Apply(canvasPoint); }
  bool Contains(Vector2 canvasPoint) const { return rect.Contains(ToLocal(canvasPoint)); }
  // The rectangle's centre on the canvas.
  Vector2 CanvasCenter() const { return toCanvas.Apply(rect.center()); }
};

}  // namespace engine
