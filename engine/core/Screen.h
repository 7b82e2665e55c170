#pragma once

#include "engine/core/Math.h"

namespace engine {

// The drawable surface in pixels (the window, or a virtual one when headless) and the 16:9
// view inside it. Canvas coordinates are the 1920x1080 reference layout, origin top-left.
class Screen {
 public:
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;
  static constexpr float kAspect = kReferenceWidth / kReferenceHeight;
  // The largest surface a window, the virtual screen or a screenshot may have: an 8K display.
  static constexpr int kMaxWidth = 7680;
  static constexpr int kMaxHeight = 4320;

  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int width, int height);

  // The largest 16:9 rectangle centred in the surface; the rest is letterbox.
  Rect Viewport() const;
  // Canvas reference units per screen pixel are uniform: the canvas is the viewport.
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;
  float canvasScale() const { return Viewport().width / kReferenceWidth; }

 private:
  int width_ = 1920;
  int height_ = 1080;
};

}  // namespace engine
