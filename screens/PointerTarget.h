#pragma once

#include "engine/core/Component.h"

// Keeps its object at the primary pointer's world position (through the main camera): what the
// diner's eyes look at. It stays where the pointer was last seen.
class PointerTarget : public engine::Component {
 public:
  void Update() override;
};
