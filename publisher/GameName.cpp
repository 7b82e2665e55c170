/*
 * Copies the host's answer unchanged into a label, or hides the object.
 */
#include "publisher/GameName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Text.h"

void GameName::Awake() {
  HostRegistration::Awake();
  // A label assigned beforehand wins; without any Text here, answers other than "-1" change
  // nothing.
  if (!EmailNum) EmailNum = gameObject().GetComponent<engine::Text>();
}

void GameName::OnAnswer(const std::string& value) {
  if (value == "-1") {
    Hide();
    return;
  }
  if (EmailNum) EmailNum->text = value;
}

void GameName::Inspect(engine::Inspector& inspector) const {
  HostRegistration::Inspect(inspector);
  inspector("EmailNum", EmailNum ? EmailNum->text : std::string());
}
