/*
 * Works out the letterboxed view afresh on each call, so conversions follow a resize at once.
 */
#include "engine/core/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  // Sides of at least 1 keep the divisions below from dividing by zero.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

Rect Screen::Viewport() const {
  auto w = static_cast<float>(width_);
  auto h = static_cast<float>(height_);
  if (w / h > kAspect) {
    // A 2560x1080 surface gets a 1920 wide view with 320 pixel bars.
    float vw = h * kAspect;
    return {(w - vw) * 0.5f, 0.0f, vw, h};
  }
  float vh = w / kAspect;
  return {0.0f, (h - vh) * 0.5f, w, vh};
}

Vector2 Screen::ScreenToCanvas(Vector2 screen) const {
  Rect v = Viewport();
  return {(screen.x - v.x) / v.width * kReferenceWidth, (screen.y - v.y) / v.height * kReferenceHeight};
}

Vector2 Screen::CanvasToScreen(Vector2 canvas) const {
  Rect v = Viewport();
  return {v.x + canvas.x / kReferenceWidth * v.width, v.y + canvas.y / kReferenceHeight * v.height};
}

}  // namespace engine
