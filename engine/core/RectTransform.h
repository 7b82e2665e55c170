#pragma once

#include "engine/core/Math.h"

namespace engine {

// Layout of a UI element inside its parent's rectangle, in canvas units (the 1920x1080
// reference canvas, y down). Anchors and pivot are fractions of the parent rectangle, with
// (0, 0) the bottom-left corner and (1, 1) the top-right, as designers place UI.
class RectTransform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};  // pivot offset from the anchor reference point, y up
  Vector2 sizeDelta{100.0f, 100.0f};

  // The element's rectangle (left, top, width, height; y down) within `parent`.
  Rect Resolve(const Rect& parent) const;
  // The rectangle's size for a given parent size.
  Vector2 Size(Vector2 parentSize) const;
  // Sets sizeDelta so the element's size is `size` inside a parent of `parentSize`.
  void SetSize(Vector2 size, Vector2 parentSize);
};

}  // namespace engine
