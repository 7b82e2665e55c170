#pragma once

#include <bitset>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// What the player did this frame. Devices or a script feed it between BeginFrame and the
// frame's Update; "down" and "up" last one frame, "held" until released. A key pressed and
// released within one frame reads as down and up, not held.
//
//   frame:        1      2      3      4
//   event:       press   -    release  -
//   GetKeyDown:  true  false  false  false
//   GetKey:      true  true   false  false
//   GetKeyUp:    false false  true   false
class InputState {
 public:
  void BeginFrame();

  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Primary pointer (mouse button 0 or the first finger), in screen pixels, origin top-left.
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  // Focus lost: everything held is let go (and reads as released this frame).
  void ReleaseAll();

  bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
  bool GetKey(KeyCode key) const { return held_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
  // Any key or the pointer went down this frame.
  bool anyKeyDown() const { return down_.any() || pointerDown_; }

  bool GetPointerDown() const { return pointerDown_; }
  bool GetPointer() const { return pointerHeld_; }
  bool GetPointerUp() const { return pointerUp_; }
  Vector2 pointerPosition() const { return pointer_; }
  bool pointerMoved() const { return pointerMoved_; }

 private:
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

  std::bitset<kKeys> held_;
  std::bitset<kKeys> down_;
  std::bitset<kKeys> up_;
  bool pointerHeld_ = false;
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  bool pointerMoved_ = false;
  Vector2 pointer_{};
};

}  // namespace engine
