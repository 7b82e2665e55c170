/*
 * Eases the bar toward the diner's carb-coma value while the session is in its Eat phase, and
 * hands the shown fill back to the diner. When the fill gets close enough to full, it switches the
 * session to the court, uses up one trial and empties the bar.
 */
#include "session/YunTanValueController.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "persistence/AudioSystemManager.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"

namespace {

PlayerController* Diner() {
  GamePlayManager* session = GamePlayManager::Instance();
  return session != nullptr ? session->playerController : nullptr;
}

}  // namespace

void YunTanValueController::Start() {
  // Start at the diner's value, so the bar doesn't sweep up from zero.
  if (PlayerController* diner = Diner()) TargetFillAmount = CurrentFillAmount = diner->YunTanVaule() / 100.0f;
}

void YunTanValueController::Update() {
  GamePlayManager* session = GamePlayManager::Instance();
  PlayerController* diner = Diner();
  if (session == nullptr || diner == nullptr || session->eGameSession != GamePlayManager::EGameSession::Eat)
    return;
  TargetFillAmount = diner->YunTanVaule() / 100.0f;
  // At 60 frames per second each frame closes a twelfth of the gap; 0.2 s or more snaps.
  const float k = std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
  // From 0 toward 0.6 with a 0.1 s frame, k is 0.5: the fill goes to 0.3, then 0.45.
  CurrentFillAmount += (TargetFillAmount - CurrentFillAmount) * k;
  float shown = std::clamp(CurrentFillAmount, 0.0f, 1.0f);
  if (YuntanImage) {
    YuntanImage->SetFillAmount(CurrentFillAmount);
    shown = YuntanImage->fillAmount();
  }
  diner->xtYunTanVaule = shown * 100.0f;
  // Easing only nears its target, so the test is 0.99, not 1: from empty toward 1 at 60 frames per
  // second that takes 53 frames.
  if (CurrentFillAmount >= 0.99f) {
    session->ChangeGameSessionAndUI(GamePlayManager::EGameSession::Tribunal);
    session->CurrentTrialCount -= 1;  // also when the level has just failed: it may go below 0
    // Left near full, the bar could open the court again on the next eating frame.
    CurrentFillAmount = 0.0f;
    DataManager* data = DataManager::Instance();
    if (data != nullptr && data->AudioSystemManager != nullptr)
      data->AudioSystemManager->PlaySFX("SFX_法庭", "SFX_进入法庭");
  }
}

void YunTanValueController::Inspect(engine::Inspector& inspector) const {
  inspector("TargetFillAmount", TargetFillAmount);
  inspector("CurrentFillAmount", CurrentFillAmount);
}
