#pragma once

#include "publisher/HostRegistration.h"

// The button that asks the host to delete the player's account data. The host may hide it ("-1"); otherwise
// it stays as designed.
class HWZhuXiao : public HostRegistration {
 public:
  HWZhuXiao() : HostRegistration("SetZhuXiao", "setZhuXiao") {}

  void Inspect(engine::Inspector& inspector) const override;

 protected:
  void AfterRegister() override;

 private:
  bool FirstEnable = false;  // the button is hooked on the first enable only
};
