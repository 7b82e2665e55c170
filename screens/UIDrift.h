#pragma once

#include "engine/core/Math.h"
#include "screens/LongPressButton.h"

// A button face that sinks while pressed and rises back, with the start-of-meal sound, when
// released. It never long-presses: neither handler runs the long-press bookkeeping.
class UIDrift : public LongPressButton {
 public:
  engine::Vector3 originalPosition{};  // rest anchored position (x, y, 0)
  float driftDistance = 100.0f;        // canvas units it sinks
  float duration = 1.0f;               // seconds of each move

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

  void DriftDown();
  void ResetPosition();

  void Inspect(engine::Inspector& inspector) const override;

 private:
  bool hasRect_ = false;
};
