#pragma once

#include "engine/core/Component.h"

// Spins its object clockwise at a constant rate of real time, so it keeps turning while the game
// is paused (loading spinners, waiting marks).
class UITimeScaleIndependentRotator : public engine::Component {
 public:
  float rotationSpeed = 60.0f;  // degrees per second of real time

  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
};
