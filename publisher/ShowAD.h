#pragma once

#include "engine/core/Component.h"

// A generic ad trigger for scene wiring: asks for a custom ad each time it is shown (when
// isEnableShow is set), and offers the bridge's calls to buttons.
class ShowAD : public engine::Component {
 public:
  bool isEnableShow = false;

  void Awake() override;
  void OnEnable() override;
  void Inspect(engine::Inspector& inspector) const override;

  void ShowYS();
  void ShowCustomAd();
  // A rewarded video that earns nothing.
  void Show_JL();
  void CleanPackageData();
  void StartGame();
  // Loads the scene "Home".
  void 首页();
};
