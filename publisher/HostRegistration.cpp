/*
 * Carries a question to the host and its answer back: Awake publishes the callback by name,
 * OnEnable sends that name with the object's name, and the answer arrives in OnAnswer.
 */
#include "publisher/HostRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

void HostRegistration::Awake() {
  // OnAnswer is called virtually, so a subclass's override gets the answer; a subclass that
  // overrides Awake must still call this one.
  RegisterMethod(callbackMethod_, [this](const std::string& value) { OnAnswer(value); });
}

void HostRegistration::OnEnable() {
  ShowAD(hostMethod_, gameObject().name, callbackMethod_, TestValue);
  AfterRegister();
}

void HostRegistration::ShowAD(const std::string& ADName, const std::string& objName,
                              const std::string& callback, const std::string& value) {
  engine::HostBridge::Current().Call(ADName, objName, callback, value);
}

void HostRegistration::ShowAD(const std::string& ADName) { engine::HostBridge::Current().Call(ADName); }

void HostRegistration::OnAnswer(const std::string& value) {
  if (value == "-1") Hide();
}

void HostRegistration::Hide() {
  engine::Log("隐藏" + gameObject().name);
  gameObject().SetActive(false);
}

void HostRegistration::Inspect(engine::Inspector& inspector) const { inspector("TestValue", TestValue); }
