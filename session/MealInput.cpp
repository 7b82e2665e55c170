/*
 * Decides whether this frame holds a bite press, trying the cheap tests before scanning the key
 * codes.
 */
#include "session/MealInput.h"

#include "engine/input/Input.h"

bool MealInput::IsMealKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape || key == engine::KeyCode::GamepadB) return false;
  const int k = static_cast<int>(key);
  return k < static_cast<int>(engine::KeyCode::F1) || k > static_cast<int>(engine::KeyCode::F12);
}

bool MealInput::PressedThisFrame() {
  if (!engine::Input::anyKeyDown()) return false;
  if (engine::Input::GetPointerDown()) return true;
  for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k) {
    const auto key = static_cast<engine::KeyCode>(k);
    // A reserved key does not end the scan, so F5 pressed together with Space still counts.
    if (engine::Input::GetKeyDown(key) && IsMealKey(key)) return true;
  }
  return false;
}
