#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that runs its onClick listeners when pressed and released over it. Not
// interactable, it is greyed out and clicks do nothing.
class Button : public Selectable {
 public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
