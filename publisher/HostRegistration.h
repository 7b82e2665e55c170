#pragma once

#include <string>

#include "engine/core/Component.h"

// What the registration components share: each time the component is enabled it registers its
// object with the host (host method, object name, callback method, TestValue), and the host
// answers on the callback method with "-1" (hide the object) or a text.
class HostRegistration : public engine::Component {
 public:
  std::string TestValue = "-1";  // sent as the registration's third argument

  void Awake() override;
  void OnEnable() override;

  // The registration form of a host call.
  void ShowAD(const std::string& ADName, const std::string& objName, const std::string& callback,
              const std::string& value);
  // A host method without arguments.
  void ShowAD(const std::string& ADName);

  void Inspect(engine::Inspector& inspector) const override;

 protected:
  HostRegistration(const char* hostMethod, const char* callbackMethod)
      : hostMethod_(hostMethod), callbackMethod_(callbackMethod) {}
  // The host's answer; the default hides the object on "-1" and keeps it otherwise.
  virtual void OnAnswer(const std::string& value);
  // Runs on every enable after the registration call.
  virtual void AfterRegister() {}
  // Logs "隐藏" and the object's name, and deactivates it.
  void Hide();

 private:
  const char* hostMethod_;
  const char* callbackMethod_;
};
