/*
 * Sends ad and page requests to the host as bare method names, and runs the stored action when the
 * host reports back. Requests and reports meet only in rewardCallback, so it must be set before
 * asking.
 */
#include "publisher/ADSS.h"

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/host/HostBridge.h"
#include "publisher/MyHelper.h"

ADSS* ADSS::Ins() { return MyHelper::Create<ADSS>("ADSS"); }

// The Ref is tested when the lambda runs, not when it is made, so a late report finds the owner
// gone and does nothing.
std::function<void()> ADSS::Guarded(const engine::Object& owner, std::function<void()> action) {
  engine::Ref<const engine::Object> alive(&owner);
  return [alive, action = std::move(action)] {
    if (alive && action) action();
  };
}

void ADSS::Awake() {
  // Invoke in InvokeYS names ShowCustomAd by string, so the two spellings must match.
  RegisterMethod("RVCallBack", [this] { RVCallBack(); });
  RegisterMethod("DebugName", [](const std::string&) {});
  RegisterMethod("ShowCustomAd", [this] { ShowCustomAd(); });
}

void ADSS::ShowAD(const std::string& ADName) { engine::HostBridge::Current().Call(ADName); }
void ADSS::ShowAD_JL() { ShowAD("ShowAD_JL"); }
void ADSS::ShowRewardVideoAd() { ShowAD_JL(); }
void ADSS::ShowCustomAd() { ShowAD("ShowAD_YS"); }
void ADSS::ShowAD_Panel() { ShowAD("ShowAD_Panel"); }
void ADSS::GameExit() { ShowAD("GameExit"); }
void ADSS::CleanPackageData() { ShowAD("CleanPackageData"); }
void ADSS::StartGame() { ShowAD("StartGame"); }

void ADSS::InvokeYS() {
  engine::Log("InvokeYS");
  Invoke("ShowCustomAd", 1.0f);
}

// A report with no stored action is dropped and not counted.
void ADSS::RVCallBack() {
  if (!rewardCallback) return;
  ++rewardsRun_;
  // A copy: the action may store a new one while it runs.
  std::function<void()> action = rewardCallback;
  action();
}

void ADSS::Inspect(engine::Inspector& inspector) const {
  inspector("rewardCallback", static_cast<bool>(rewardCallback));
  inspector("rewardsRun", rewardsRun_);
}
