#pragma once

#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

// Rewrites its label every frame, like the meal clock with hundredths.
class CountdownLabel : public engine::Component {
 public:
  engine::Text* label = nullptr;
  float seconds = 99.0f;
  void Update() override {
    seconds -= engine::Time::deltaTime();
    char buf[32];
    std::snprintf(buf, sizeof(buf), "剩余 %.2f 秒", static_cast<double>(seconds));
    label->text = buf;
  }
};
