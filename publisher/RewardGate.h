#pragma once

#include "engine/core/Component.h"

// Put on a control whose action needs a rewarded video: without a host that can show one (the
// desktop's default), the control is greyed out and its child "Unavailable" (a label saying so)
// is shown, instead of a button that silently does nothing.
class RewardGate : public engine::Component {
 public:
  // Whether the current host can show rewarded videos at all.
  static bool RewardsAvailable();

  void OnEnable() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  bool available_ = true;
};
