#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

// Designer data on a scene object: a flag and an event whose listeners the scene sets. Nothing in
// the game reads the flag or raises the event.
class Mouse_Down_Trigger : public engine::Component {
 public:
  bool UnInput = false;
  engine::UIEvent<> Down_trigger;

  void Inspect(engine::Inspector& inspector) const override;
};
