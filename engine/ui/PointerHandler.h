#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// One pointer event as a handler receives it.
struct PointerEventData {
  Vector2 position{};         // canvas units (1920 × 1080 reference, origin top-left)
  Vector2 screenPosition{};   // screen pixels
  Vector2 pressPosition{};    // canvas units, where the current press began
  Vector2 delta{};            // canvas units moved since the previous pointer event
  GameObject* hit = nullptr;  // the raycast target under the pointer (may be a child)
  double unscaledTime = 0.0;  // seconds of real time when the event happened
};

// Implemented by components that want pointer events (buttons, sliders, long-press widgets).
// The event system gives each event to the top-most raycast target under the pointer, then
// to the first object from there up to the canvas that carries a handler: every enabled
// handler on that object receives it.
//
//   down:  press on it                                         OnPointerDown
//   up:    release after a press on it (wherever the pointer)  OnPointerUp
//   click: release over the same handler object it pressed     OnPointerClick (after Up)
//   enter/exit: the pointer comes over it or leaves it         OnPointerEnter / OnPointerExit
//   drag:  the pointer moves while the press on it lasts       OnDrag
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
