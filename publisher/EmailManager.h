#pragma once

#include "engine/core/Object.h"
#include "publisher/HostRegistration.h"

namespace engine {
class Text;
}

// The customer-service mail line: "客服邮箱：" + the mailbox the host gives + the mail domain
// ("-1": hidden). Its button, if any, is switched off: the line is only text.
class EmailManager : public HostRegistration {
 public:
  // The mail domain the host's mailbox name belongs to.
  static constexpr const char* kMailDomain = "@carbcourt.games";

  EmailManager() : HostRegistration("SetEmail", "setEmail") {}
  engine::Ref<engine::Text> EmailNum;  // the label; the first one among the children when not set

  void Awake() override;
  void Inspect(engine::Inspector& inspector) const override;

 protected:
  void OnAnswer(const std::string& value) override;
  void AfterRegister() override;
};
