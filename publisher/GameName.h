#pragma once

#include "engine/core/Object.h"
#include "publisher/HostRegistration.h"

namespace engine {
class Text;
}

// A label that shows the game's display name as the host gives it ("-1": hidden).
class GameName : public HostRegistration {
 public:
  GameName() : HostRegistration("SetGameName", "setEmail") {}
  engine::Ref<engine::Text> EmailNum;  // the label; the one on this object when not set

  void Awake() override;
  void Inspect(engine::Inspector& inspector) const override;

 protected:
  void OnAnswer(const std::string& value) override;
};
