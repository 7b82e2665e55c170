/*
 * Tests for a host on each enable and sets the control's buttons and note to match; a host change
 * in between shows only at the next enable.
 */
#include "publisher/HostGate.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/Button.h"

bool HostGate::HostAvailable() { return std::string_view(engine::HostBridge::Current().kind()) != "none"; }

bool HostGate::Apply(engine::GameObject& control, bool available) {
  // Written both ways, so a button that other code greyed out becomes pressable again once a host
  // is there.
  if (auto* button = control.GetComponent<engine::Button>()) button->interactable = available;
  for (const auto& child : control.children()) {
    if (auto* button = child->GetComponent<engine::Button>()) button->interactable = available;
  }
  if (engine::GameObject* note = control.FindChild("Unavailable")) note->SetActive(!available);
  return available;
}

void HostGate::OnEnable() { available_ = Apply(gameObject(), HostAvailable()); }

void HostGate::Inspect(engine::Inspector& inspector) const { inspector("available", available_); }
