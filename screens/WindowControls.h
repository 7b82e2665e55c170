#pragma once

#include "engine/core/Component.h"

// Keys the game keeps for itself on every screen: F11 switches between a window and the full
// screen, F12 shows or hides the on-screen log (a ConsoleToScreen on the same object).
class WindowControls : public engine::Component {
 public:
  void Update() override;
};
