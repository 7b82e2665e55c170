#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Text;
}

// A debug readout of the diner: stress level, carb-coma value and bite counts, every frame.
// Its panel (in a corner of the screen) is shown and hidden with the debug key.
class TestInformation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // holds the labels; starts hidden
  engine::KeyCode toggleKey = engine::KeyCode::F1;

  // Designer-set labels.
  engine::Ref<engine::Text> _playerState;
  engine::Ref<engine::Text> _yunTanValue;
  engine::Ref<engine::Text> _currentComplateGameValue;
  engine::Ref<engine::Text> _maxComplateGameValue;

  void Update() override;

  // A float in the shortest decimal form that reads back the same ("12.5", "0", "33.333332").
  static std::string DefaultNumber(float value);
};
