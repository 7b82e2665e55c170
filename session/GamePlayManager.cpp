#include "session/GamePlayManager.h"

#include "engine/core/Api.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "persistence/AudioSystemManager.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "publisher/ADSS.h"
#include "screens/GamePlayUIController.h"
#include "session/DataManager.h"
#include "session/PlayerController.h"
#include "session/UILanguageSOData.h"

std::string_view GamePlayManager::Name(EGameSession session) {
  switch (session) {
    case EGameSession::Ready: return "Ready";
    case EGameSession::Eat: return "Eat";
    case EGameSession::Tribunal: return "Tribunal";
    case EGameSession::Pause: return "Pause";
    case EGameSession::Win: return "Win";
    case EGameSession::Failed: return "Failed";
    case EGameSession::Teach: return "Teach";
  }
  return "?";
}

void GamePlayManager::Awake() {
  Singleton<GamePlayManager>::Awake();
  engine::Time::SetTargetFrameRate(60);
  if (engine::GameObject* player = engine::FindWithTag("Player")) {
    playerController = player->GetComponent<PlayerController>();
  }
  _gamePlayUIController = engine::FindObjectOfType<GamePlayUIController>();
  if (DataManager* data = DataManager::Instance()) LevelName = data->LevelName;
}

void GamePlayManager::Start() {
  if (playerController != nullptr) {
    if (const PlayerData* row = playerController->GetPlayerDataByLevelName()) {
      GameTime = row->CompleteGameTime_PC;
      CurrentTrialCount = row->CompleteTrialNumber;
    }
  }
  if (DataManager* data = DataManager::Instance(); data != nullptr && data->AudioSystemManager != nullptr) {
    // The meal's sounds decode while the diner gets ready (seconds; they take a fraction of one),
    // so the first bite finds them decoded; the menu's other sounds go. The court's and the end
    // panels' wait until one of them comes near (Update).
    data->AudioSystemManager->DecodeAheadFor(AudioSystemManager::SoundScreen::Table);
    data->AudioSystemManager->PlayBGM("BGM_游戏中", "BGM_游戏中");
  }
}

void GamePlayManager::Update() {
  if (eGameSession != EGameSession::Eat) return;
  if (!nearItsEnd_ && NearACourtOrTheEnd()) {
    nearItsEnd_ = true;
    DataManager* data = DataManager::Instance();
    if (data != nullptr && data->AudioSystemManager != nullptr)
      data->AudioSystemManager->DecodeAheadFor(AudioSystemManager::SoundScreen::TableNearItsEnd);
  }
  GameTime -= engine::Time::deltaTime();
  if (GameTime <= 0.0f) {
    GameTime = 0.0f;
    IsFailed_时间到 = true;
    ChangeGameSessionAndUI(EGameSession::Failed);
  }
}

bool GamePlayManager::NearACourtOrTheEnd() const {
  // The court opens with the gauge full, the meal is won at its last bite and lost with its time
  // up: each is many bites or seconds away from these, and their sounds decode in a tenth of one.
  constexpr float kHalfGauge = 50.0f;
  constexpr float kBitesNearTheEnd = 0.8f;
  constexpr float kSecondsNearTheEnd = 10.0f;
  if (GameTime <= kSecondsNearTheEnd) return true;
  if (playerController == nullptr) return false;
  return playerController->YunTanVaule() >= kHalfGauge ||
         static_cast<float>(playerController->CurrentCompleteGameValue) >=
             kBitesNearTheEnd * static_cast<float>(playerController->MaxCompleteGameValue);
}

// A scene left while frozen (paused, won, failed) must not leave the next scene frozen.
void GamePlayManager::OnDestroy() { engine::Time::SetTimeScale(1.0f); }

void GamePlayManager::ChangeGameSessionAndUI(EGameSession gameSession) {
  eGameSession = gameSession;
  DataManager* data = DataManager::Instance();
  auto panel = [this](const char* name) {
    if (_gamePlayUIController != nullptr) _gamePlayUIController->ChangeUIPanel(name);
  };
  switch (gameSession) {
    case EGameSession::Ready:
      panel("Ready");
      engine::Time::SetTimeScale(1.0f);
      break;
    case EGameSession::Eat:
      panel("Eat");
      SetDinerCanvasActive(true);
      engine::Time::SetTimeScale(1.0f);
      break;
    case EGameSession::Tribunal:
      // Resumed from pause during a court session: the court is open already.
      if (isInTribunal) return;
      ShowTribunalPanel();
      SetDinerCanvasActive(false);
      break;
    case EGameSession::Pause:
      panel("Pause");
      engine::Time::SetTimeScale(0.0f);
      break;
    case EGameSession::Win:
      HideTribunal();
      eGameSession = gameSession;
      engine::Time::SetTimeScale(0.0f);
      panel("Win");
      if (data != nullptr && data->System_ArchiveData_MapData != nullptr) {
        data->System_ArchiveData_MapData->SetData_CompleteLevel(LevelName, 1);
      }
      if (data != nullptr && data->AudioSystemManager != nullptr) {
        data->AudioSystemManager->PlaySFX("SFX_游戏胜利", "SFX_游戏胜利");
      }
      break;
    case EGameSession::Failed:
      HideTribunal();
      eGameSession = gameSession;
      engine::Time::SetTimeScale(0.0f);
      panel("Failed");
      if (data != nullptr && data->AudioSystemManager != nullptr) {
        data->AudioSystemManager->PlaySFX("SFX_游戏失败", "SFX_游戏失败");
      }
      break;
    case EGameSession::Teach:
      panel("Teach");
      engine::Time::SetTimeScale(0.0f);
      break;
  }
}

void GamePlayManager::ShowTribunalPanel() {
  if (CurrentTrialCount <= 0) {
    IsFailed_晕碳 = true;
    ChangeGameSessionAndUI(EGameSession::Failed);
    return;
  }
  if (_tribunalObject != nullptr) _tribunalObject->SetActive(true);
  if (_gamePlayUIController != nullptr && _gamePlayUIController->EatPanel != nullptr) {
    _gamePlayUIController->EatPanel->SetActive(false);
  }
}

const UILanguageData* GamePlayManager::GetLanguageData(const std::string& uiCom,
                                                       const std::string& KK) const {
  if (_languageSOData == nullptr) return nullptr;
  return _languageSOData->Find(KK, uiCom);
}

void GamePlayManager::ADDTime() {
  ADSS* bridge = ADSS::Ins();
  bridge->rewardCallback = ADSS::Guarded(*this, [this] { GameTime += 10.0f; });
  bridge->ShowRewardVideoAd();
}

void GamePlayManager::SetDinerCanvasActive(bool active) const {
  if (playerController == nullptr) return;
  if (engine::GameObject* canvas = playerController->gameObject().FindChild("Canvas"))
    canvas->SetActive(active);
}

// Hiding a shown court runs its closing step, which asks for Eat; Win and Failed store their
// phase again afterwards, so they stay final.
void GamePlayManager::HideTribunal() const {
  if (_tribunalObject != nullptr) _tribunalObject->SetActive(false);
}

void GamePlayManager::Inspect(engine::Inspector& inspector) const {
  inspector("eGameSession", std::string(Name(eGameSession)));
  inspector("LevelName", LevelName);
  inspector("GameTime", GameTime);
  inspector("CurrentTrialCount", CurrentTrialCount);
  inspector("IsFailed_时间到", IsFailed_时间到);
  inspector("IsFailed_晕碳", IsFailed_晕碳);
  inspector("IsFailed_胃胜诉", IsFailed_胃胜诉);
  inspector("isInTribunal", isInTribunal);
}
