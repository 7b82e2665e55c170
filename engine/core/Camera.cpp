/*
 * Converts between screen pixels and world units for an orthographic view, and picks the camera to
 * use. Both directions share the scale from PixelsPerUnit and measure from the viewport's centre,
 * where the camera's own position lands; y is flipped, as screen y grows downwards.
 */
#include "engine/core/Camera.h"

#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Screen.h"

namespace engine {

Camera* Camera::main() {
  if (GameObject* tagged = FindWithTag("MainCamera")) {
    // A tagged object whose camera is missing or disabled falls through to the first active
    // camera.
    if (auto* cam = tagged->GetComponent<Camera>(); cam != nullptr && cam->isActiveAndEnabled()) {
      return cam;
    }
  }
  return FindObjectOfType<Camera>();
}

// A viewport 720 pixels high and a size of 5 give 720 / 10 = 72 pixels per unit. Both must be
// above zero for the conversions to work.
float Camera::PixelsPerUnit(const Screen& s) const { return s.Viewport().height / (2.0f * orthographicSize); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen, const Screen& s) const {
  Rect v = s.Viewport();
  float ppu = PixelsPerUnit(s);
  Vector3 eye = transform().position();
  float wx = eye.x + (screen.x - (v.x + v.width * 0.5f)) / ppu;
  float wy = eye.y - (screen.y - (v.y + v.height * 0.5f)) / ppu;
  return {wx, wy, eye.z + nearClipPlane};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world, const Screen& s) const {
  Rect v = s.Viewport();
  float ppu = PixelsPerUnit(s);
  Vector3 eye = transform().position();
  return {v.x + v.width * 0.5f + (world.x - eye.x) * ppu, v.y + v.height * 0.5f - (world.y - eye.y) * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  return ScreenToWorldPoint(screen, Engine::Get().screen());
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  return WorldToScreenPoint(world, Engine::Get().screen());
}

void Camera::Inspect(Inspector& inspector) const { inspector("orthographicSize", orthographicSize); }

}  // namespace engine
