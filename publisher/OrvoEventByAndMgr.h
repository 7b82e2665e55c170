#pragma once

#include <string>

#include "engine/core/Component.h"

// The event relay: registers with the host ("SetOrvoEvent") and, when the host answers "-1",
// fires the event of every OrvoEventByAnd in the loaded scenes. One for the whole run.
class OrvoEventByAndMgr : public engine::Component {
 public:
  std::string TestValue = "-1";

  static OrvoEventByAndMgr* Ins();

  void Awake() override;
  void OnEnable() override;
  // The registration step, also run whenever a listener is enabled.
  void Register();
  void ShowAD(const std::string& ADName, const std::string& objName, const std::string& callback,
              const std::string& value);
  void ShowAD(const std::string& ADName);
  void orvoSetOrvoEvent(const std::string& value);

  void Inspect(engine::Inspector& inspector) const override;

 private:
  bool FirstEnable = false;
};
