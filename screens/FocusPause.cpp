/*
 * Reads the platform's app events on each update and turns them into one away state that quiets
 * the sound and halts play. OnAway notes what it stopped itself in pausedSound_ and
 * frozenTimeScale_, and OnBack undoes just that, so a mixer or clock that was already stopped
 * stays stopped.
 */
#include "screens/FocusPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "screens/GamePlayUIController.h"
#include "session/GamePlayManager.h"

void FocusPause::Update() {
  auto* platform = engine::Engine::Get().GetModule<engine::SdlPlatform>();
  if (platform == nullptr) return;
  for (engine::AppEvent event : platform->appEvents()) {
    switch (event) {
      case engine::AppEvent::FocusLost:
      case engine::AppEvent::WillEnterBackground:
      case engine::AppEvent::DidEnterBackground: OnAway(); break;
      case engine::AppEvent::FocusGained:
      case engine::AppEvent::DidEnterForeground: OnBack(); break;
      default: break;
    }
  }
}

void FocusPause::OnAway() {
  // Focus loss and background events can follow each other for one departure; the flag lets the
  // first one act and ignores the rest.
  if (away_) return;
  away_ = true;
  if (auto* audio = engine::AudioSystem::Current(); audio != nullptr && !audio->paused()) {
    audio->Pause();
    pausedSound_ = true;
  }
  GamePlayManager* meal = GamePlayManager::Instance();
  using Session = GamePlayManager::EGameSession;
  if (meal != nullptr && (meal->eGameSession == Session::Eat || meal->eGameSession == Session::Tribunal)) {
    auto* ui = engine::FindObjectOfType<GamePlayUIController>();
    if (ui != nullptr && ui->_setting != nullptr && ui->_setting->IsInteractable()) {
      // Invoking the button's handlers pauses the meal as a press would. Returning here leaves
      // frozenTimeScale_ empty, so OnBack does not touch the time scale.
      ui->_setting->onClick.Invoke();
      return;  // the meal's own pause freezes time and keeps it frozen
    }
  }
  // A scale of 0 is not recorded, so time that was already frozen stays so on return; a scale of
  // 0.5 would be stored and given back.
  if (engine::Time::timeScale() > 0.0f) {
    frozenTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
  }
}

void FocusPause::OnBack() {
  if (!away_) return;
  away_ = false;
  if (auto* audio = engine::AudioSystem::Current(); audio != nullptr && pausedSound_ && audio->paused())
    audio->Resume();
  pausedSound_ = false;
  // Only what this froze runs again, and only if nothing else changed the time scale meanwhile.
  if (frozenTimeScale_ && engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(*frozenTimeScale_);
  frozenTimeScale_.reset();
}

void FocusPause::Inspect(engine::Inspector& inspector) const { inspector("away", away_); }
