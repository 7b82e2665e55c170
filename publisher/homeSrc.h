#pragma once

#include "engine/core/Component.h"

// A start button for level scenes named by number: opens the scene named "Level" + 1.
class homeSrc : public engine::Component {
 public:
  void Awake() override;
  void 开始游戏();
};
