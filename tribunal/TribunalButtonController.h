#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// On the container of the three plea buttons: each time the dialogue opens the buttons take a new
// random order (a Fisher–Yates shuffle on the game's random source, every order equally likely),
// and the container lays them out in sibling order on the places the buttons were authored at.
class TribunalButtonController : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

  void ReorderChildren();

 private:
  // The authored anchored positions of the children, by sibling index: the layout's slots.
  std::vector<engine::Vector2> slots_;
};
