/*
 * Publishes its actions by name and passes them to the ADSS bridge or the scene loader; enabling
 * it can also request an ad at once.
 */
#include "publisher/ShowAD.h"

#include "engine/core/Inspector.h"
#include "publisher/ADSS.h"
#include "publisher/PlacementScenes.h"

void ShowAD::Awake() {
  RegisterMethod("ShowYS", [this] { ShowYS(); });
  RegisterMethod("ShowCustomAd", [this] { ShowCustomAd(); });
  RegisterMethod("Show_JL", [this] { Show_JL(); });
  RegisterMethod("CleanPackageData", [this] { CleanPackageData(); });
  RegisterMethod("StartGame", [this] { StartGame(); });
  RegisterMethod("首页", [this] { 首页(); });
}

void ShowAD::OnEnable() {
  if (isEnableShow) ShowCustomAd();
}

// Makes the same bridge call as ShowCustomAd.
void ShowAD::ShowYS() { ADSS::Ins()->ShowCustomAd(); }
void ShowAD::ShowCustomAd() { ADSS::Ins()->ShowCustomAd(); }

void ShowAD::Show_JL() {
  ADSS* bridge = ADSS::Ins();
  // The callback is shared state on the bridge, so it is replaced before the request; one set
  // earlier for another video would otherwise still be in place.
  bridge->rewardCallback = [] {};
  bridge->ShowAD_JL();
}

void ShowAD::CleanPackageData() { ADSS::Ins()->CleanPackageData(); }
void ShowAD::StartGame() { ADSS::Ins()->StartGame(); }
void ShowAD::首页() { PlacementScenes::Load("Home"); }

void ShowAD::Inspect(engine::Inspector& inspector) const { inspector("isEnableShow", isEnableShow); }
