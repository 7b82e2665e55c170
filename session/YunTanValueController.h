#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

// The carb-coma bar on the eating panel. Its fill eases toward the diner's value rather than
// jumping, the diner reads the shown fill back, and the court opens when the shown fill reaches
// the top: a moment after the value itself got there, on what the player sees.
class YunTanValueController : public engine::Component {
 public:
  engine::Ref<engine::Image> YuntanImage;  // designer-set: the bar
  float TargetFillAmount = 0.0f;           // the value ÷ 100
  float CurrentFillAmount = 0.0f;          // what the bar shows, 0..1

  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
};
