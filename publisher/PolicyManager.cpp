/*
 * Hooks the object's button so that a click sends the host the "Policy" call.
 */
#include "publisher/PolicyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Button.h"
#include "publisher/ADSS.h"

void PolicyManager::AfterRegister() {
  // Later enables stop here, since another listener would send the call more than once per click.
  if (FirstEnable) return;
  FirstEnable = true;
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    engine::Ref<PolicyManager> self(this);
    // The listener tests its Ref at each click before using the component.
    button->onClick.AddListener([self] {
      if (self) self->Policy();
    });
  }
}

void PolicyManager::Policy() { ShowAD("Policy"); }

void PolicyManager::Inspect(engine::Inspector& inspector) const {
  HostRegistration::Inspect(inspector);
  inspector("FirstEnable", FirstEnable);
}
