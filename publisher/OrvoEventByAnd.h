#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

// A listener of the event relay: its event `ue` (wired in the scene) fires when the host answers
// the relay's registration with "-1". Enabling one makes the relay register again.
class OrvoEventByAnd : public engine::Component {
 public:
  engine::UIEvent<> ue;

  void OnEnable() override;
  void UEInveke();
};
