#pragma once

#include "engine/core/Component.h"

// The policy pop-up of the first screen: the first one of a run shows its child "poPre" two
// seconds after it starts; any later one hides itself at once.
class Splansh2024 : public engine::Component {
 public:
  static bool isNoFirst;

  void Awake() override;
  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void ShowPolicy();
};
