#pragma once

#include <functional>

#include "engine/core/Component.h"

// What a screen changes around itself while it shows: `onEnable` runs each time its object comes
// active, `onDisable` each time it goes (closed, or a screen above it closed).
class WhileActive : public engine::Component {
 public:
  std::function<void()> onEnable;
  std::function<void()> onDisable;

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  bool showing_ = false;
};
