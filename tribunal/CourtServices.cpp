/*
 * Looks up the scene's managers afresh on every call and keeps no state of its own, so a manager
 * that appears, goes away or is replaced between two calls is noticed. Each helper checks for null
 * before it follows a pointer.
 */
#include "tribunal/CourtServices.h"

#include "persistence/AudioSystemManager.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "session/UILanguageData.h"

namespace court {

GamePlayManager* Session() { return GamePlayManager::Instance(); }

bool InTribunalSession() {
  const GamePlayManager* session = Session();
  return session != nullptr && session->eGameSession == GamePlayManager::EGameSession::Tribunal;
}

// Without a DataManager the answer is Chinese, so callers still get a definite language.
bool IsCNLanguage() {
  const DataManager* data = DataManager::Instance();
  return data == nullptr || data->IsCNLanguage;
}

const PlayerData* LevelRow() {
  const GamePlayManager* session = Session();
  if (session == nullptr || session->playerController == nullptr) return nullptr;
  return session->playerController->GetPlayerDataByLevelName();
}

// The result points into the language row rather than to a copy, so don't keep it beyond the row's
// life.
const std::string* UIText(const std::string& uiComponent) {
  const GamePlayManager* session = Session();
  if (session == nullptr) return nullptr;
  const UILanguageData* row = session->GetLanguageData(uiComponent, "游戏内");
  if (row == nullptr) return nullptr;
  return IsCNLanguage() ? &row->CN : &row->JP;
}

void PlaySFX(const std::string& sfxListName, const std::string& sfxName) {
  const DataManager* data = DataManager::Instance();
  if (data != nullptr && data->AudioSystemManager != nullptr)
    data->AudioSystemManager->PlaySFX(sfxListName, sfxName);
}

}  // namespace court
