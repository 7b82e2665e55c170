#pragma once

#include <string>

struct PlayerData;
class GamePlayManager;

// What every court component reaches through the play scene's managers: the phase, the language,
// the level's tuning row, the UI texts and the sounds. Each answers safely when its manager is
// missing (a court built on its own in a test world without a diner, say).
namespace court {

GamePlayManager* Session();
// The phase is Tribunal: the court's games take input only then (not while paused).
bool InTribunalSession();
bool IsCNLanguage();
// The level's tuning row, through the diner; null when there is none.
const PlayerData* LevelRow();
// The play scene's UI text of that component key in the current language; null when missing.
const std::string* UIText(const std::string& uiComponent);
void PlaySFX(const std::string& sfxListName, const std::string& sfxName);

}  // namespace court
