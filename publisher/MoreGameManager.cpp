/*
 * Hooks the object's button so that a click sends the host the "MoreGame" call.
 */
#include "publisher/MoreGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Button.h"
#include "publisher/ADSS.h"

void MoreGameManager::AfterRegister() {
  // Keeps later enables from adding a second listener, which would send the call twice per click.
  if (FirstEnable) return;
  FirstEnable = true;
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    engine::Ref<MoreGameManager> self(this);
    button->onClick.AddListener([self] {
      if (self) self->MoreGame();
    });
  }
}

// The one-argument form names no object or callback for an answer.
void MoreGameManager::MoreGame() { ShowAD("MoreGame"); }

void MoreGameManager::Inspect(engine::Inspector& inspector) const {
  HostRegistration::Inspect(inspector);
  inspector("FirstEnable", FirstEnable);
}
