/*
 * Turns key and pointer events into flags that last one frame and held flags that last until
 * release. Down and up are set only when the matching held flag changes. BeginFrame clears the
 * one-frame flags but keeps the held ones and the pointer position, so it has to run before the
 * frame's events arrive.
 */
#include "engine/input/InputState.h"

namespace engine {

void InputState::BeginFrame() {
  down_.reset();
  up_.reset();
  pointerDown_ = false;
  pointerUp_ = false;
  pointerMoved_ = false;
}

void InputState::PressKey(KeyCode key) {
  if (key == KeyCode::None || held_[Index(key)]) return;  // key repeat is not a new press
  held_[Index(key)] = true;
  down_[Index(key)] = true;
}

void InputState::ReleaseKey(KeyCode key) {
  if (key == KeyCode::None || !held_[Index(key)]) return;
  held_[Index(key)] = false;
  up_[Index(key)] = true;
}

void InputState::PointerDown(Vector2 screen) {
  PointerMove(screen);
  if (pointerHeld_) return;
  pointerHeld_ = true;
  pointerDown_ = true;
}

void InputState::PointerMove(Vector2 screen) {
  // Stays set for the frame even if the pointer comes back: (0,0) to (5,0) to (0,0) still counts
  // as moved.
  if (!(screen == pointer_)) pointerMoved_ = true;
  pointer_ = screen;
}

void InputState::PointerUp(Vector2 screen) {
  PointerMove(screen);
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  pointerUp_ = true;
}

void InputState::ReleaseAll() {
  for (std::size_t i = 0; i < kKeys; ++i) {
    if (held_[i]) {
      held_[i] = false;
      up_[i] = true;
    }
  }
  if (pointerHeld_) {
    pointerHeld_ = false;
    pointerUp_ = true;
  }
}

}  // namespace engine
