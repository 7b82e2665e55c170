#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

// A widget that fires once when the pointer is held on it for `longPressTime` seconds of real
// time, so it works while the game is paused. Subclasses override the handlers and OnLongPress.
//
//   frame event          isPressed   fires
//   pointer down         true        -
//   held < longPressTime true        -
//   held >= longPressTime false      OnLongPress (once)
//   pointer up / exit    false       -
class LongPressButton : public engine::Component, public engine::PointerHandler {
 public:
  float longPressTime = 1.0f;  // seconds of real time
  bool isPressed = false;
  float pressStartTime = 0.0f;  // real seconds since start-up when the press began

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;
  void Update() override;
  virtual void OnLongPress();

  void Inspect(engine::Inspector& inspector) const override;
};
