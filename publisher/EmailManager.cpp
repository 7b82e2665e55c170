/*
 * Turns the host's answer into the label's text, or hides the object, and keeps the object's
 * button disabled.
 */
#include "publisher/EmailManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void EmailManager::Awake() {
  HostRegistration::Awake();
  if (!EmailNum) {
    auto labels = gameObject().GetComponentsInChildren<engine::Text>(true);
    if (!labels.empty()) EmailNum = labels.front();
  }
}

void EmailManager::AfterRegister() {
  // AfterRegister follows every enable, so a button switched on in between is disabled again next
  // time.
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetEnabled(false);
}

void EmailManager::OnAnswer(const std::string& value) {
  if (value == "-1") {
    Hide();
    return;
  }
  // The text is rebuilt whole, so a repeated answer replaces the earlier one.
  if (EmailNum) EmailNum->text = "客服邮箱：" + value + kMailDomain;
}

void EmailManager::Inspect(engine::Inspector& inspector) const {
  HostRegistration::Inspect(inspector);
  inspector("EmailNum", EmailNum ? EmailNum->text : std::string());
}
