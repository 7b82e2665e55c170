#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Put on a control that only the publisher's host can serve (its more-games and privacy pages,
// the deletion of the app's data): without a host (the desktop's default) its buttons, on its
// object and on its direct children, are greyed out and its child "Unavailable" (a label saying
// so) is shown, instead of buttons that silently do nothing. With a host they act as before.
class HostGate : public engine::Component {
 public:
  // Whether a host answers the game's calls at all.
  static bool HostAvailable();
  // Greys out (or brings back) the buttons of `control` and its direct children, and shows its
  // "Unavailable" child while they are greyed out. Returns `available`.
  static bool Apply(engine::GameObject& control, bool available);

  void OnEnable() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  bool available_ = true;
};
