#pragma once

#include "engine/core/Component.h"

// A debug key on the bowl: F5 clears it and pours it again live, grain by grain, through the
// physics (the baked bowl of a level is what the same pour left behind).
class RiceDebugKeys : public engine::Component {
 public:
  void Update() override;
};
