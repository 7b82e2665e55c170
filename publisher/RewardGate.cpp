#include "publisher/RewardGate.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/Button.h"

bool RewardGate::RewardsAvailable() {
  return std::string_view(engine::HostBridge::Current().kind()) != "none";
}

void RewardGate::OnEnable() {
  available_ = RewardsAvailable();
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = available_;
  if (engine::GameObject* note = gameObject().FindChild("Unavailable")) note->SetActive(!available_);
}

void RewardGate::Inspect(engine::Inspector& inspector) const { inspector("available", available_); }
