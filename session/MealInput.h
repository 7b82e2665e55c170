#pragma once

#include "engine/input/KeyCode.h"

// What counts as a bite press: the primary pointer (mouse or first finger) or any key or pad
// button going down this frame, except the keys the game keeps for itself (Escape, which is also
// the phone's back button, and a game pad's B: the back key; the function keys, used for full
// screen and the debug tools).
class MealInput {
 public:
  static bool PressedThisFrame();
  static bool IsMealKey(engine::KeyCode key);
};
