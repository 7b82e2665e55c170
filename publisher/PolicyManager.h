#pragma once

#include "publisher/HostRegistration.h"

// The button that opens the privacy-policy page. The host may hide it ("-1"); otherwise it stays as designed.
class PolicyManager : public HostRegistration {
 public:
  PolicyManager() : HostRegistration("SetPolicy", "setPolicy") {}
  void Policy();

  void Inspect(engine::Inspector& inspector) const override;

 protected:
  void AfterRegister() override;

 private:
  bool FirstEnable = false;  // the button is hooked on the first enable only
};
