#pragma once

#include "publisher/HostRegistration.h"

// The button that opens the publisher's more-games page. The host may hide it ("-1"); otherwise it stays as
// designed.
class MoreGameManager : public HostRegistration {
 public:
  MoreGameManager() : HostRegistration("SetMoreGame", "setMoreGame") {}
  void MoreGame();

  void Inspect(engine::Inspector& inspector) const override;

 protected:
  void AfterRegister() override;

 private:
  bool FirstEnable = false;  // the button is hooked on the first enable only
};
