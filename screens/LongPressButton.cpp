#include "screens/LongPressButton.h"

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void LongPressButton::OnPointerDown(const engine::PointerEventData&) {
  isPressed = true;
  pressStartTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void LongPressButton::OnPointerUp(const engine::PointerEventData&) { isPressed = false; }

void LongPressButton::OnPointerExit(const engine::PointerEventData&) { isPressed = false; }

void LongPressButton::Update() {
  if (!isPressed) return;
  float held = static_cast<float>(engine::Time::realtimeSinceStartup()) - pressStartTime;
  // Real time adds up frame by frame in float seconds: a press held exactly `longPressTime` may
  // read a hair short of it.
  constexpr float kTolerance = 1e-4f;
  if (held + kTolerance >= longPressTime) {
    isPressed = false;
    OnLongPress();
  }
}

void LongPressButton::OnLongPress() { engine::Log("Button long pressed."); }

void LongPressButton::Inspect(engine::Inspector& inspector) const {
  inspector("longPressTime", longPressTime);
  inspector("isPressed", isPressed);
  inspector("pressStartTime", pressStartTime);
}
