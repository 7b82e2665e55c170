#pragma once

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Static view of this frame's input, as game code reads it.
class Input {
 public:
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // Primary pointer: left mouse button or first finger.
  static bool GetPointerDown();
  static bool GetPointer();
  static bool GetPointerUp();
  static Vector2 pointerPosition();  // screen pixels, origin top-left
  // The pointer on the main camera's near plane, in world units.
  static Vector3 pointerWorldPosition();
};

}  // namespace engine
