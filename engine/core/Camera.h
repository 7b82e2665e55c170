#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Screen;
class Inspector;

// Orthographic camera looking down -z at the plane. Its view is the screen's 16:9 viewport;
// `orthographicSize` is half the view height in world units.
class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

  // The camera of the scene tagged "MainCamera", or else the first active camera; null if none.
  static Camera* main();

  // Screen pixels (origin top-left) to world units; z is the camera's near plane.
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector2 screen, const Screen& s) const;
  Vector2 WorldToScreenPoint(Vector3 world, const Screen& s) const;
  // World units per screen pixel of the viewport.
  float PixelsPerUnit(const Screen& s) const;

  void Inspect(Inspector& inspector) const override;
};

}  // namespace engine
