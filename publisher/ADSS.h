#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

// The reward bridge: asks the host for ads and pages, and runs the stored reward action when the
// host reports a watched video ("RVCallBack"). One for the whole run (MyHelper::Create).
class ADSS : public engine::Component {
 public:
  // What a watched video earns. Each requester replaces it just before asking; never cleared, so
  // a second report runs it again.
  std::function<void()> rewardCallback;

  static ADSS* Ins();
  // A reward action that does nothing once `owner` is gone (its scene was unloaded, it was
  // destroyed): rewards may arrive late, twice, or after the requester left.
  static std::function<void()> Guarded(const engine::Object& owner, std::function<void()> action);

  void Awake() override;

  // A host method without arguments.
  void ShowAD(const std::string& ADName);
  void ShowAD_JL();
  void ShowRewardVideoAd();
  void ShowCustomAd();
  void ShowAD_Panel();
  void GameExit();
  void CleanPackageData();
  void StartGame();
  // Logs "InvokeYS", then asks for a custom ad one second of game time later.
  void InvokeYS();
  // The host's report of a watched video.
  void RVCallBack();

  void Inspect(engine::Inspector& inspector) const override;

 private:
  int rewardsRun_ = 0;
};
