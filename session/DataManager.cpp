/*
 * Looks up the two child managers on waking and settles the language at start, which may read the
 * archive found in that earlier step.
 */
#include "session/DataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "persistence/AudioSystemManager.h"
#include "persistence/System_ArchiveData_MapData.h"

void DataManager::Awake() {
  PersistentSingleton<DataManager>::Awake();
  // The base has just deactivated a later instance and queued its destruction, so its children are
  // left alone.
  if (IsDuplicate()) return;
  if (engine::GameObject* map = gameObject().FindChild("Map")) {
    System_ArchiveData_MapData = map->GetComponent<::System_ArchiveData_MapData>();
  }
  if (engine::GameObject* audio = gameObject().FindChild("AudioSystemManager")) {
    AudioSystemManager = audio->GetComponent<::AudioSystemManager>();
  }
}

void DataManager::Start() {
  if (launchLanguage) {
    // A start option wins over the archive; with neither, the default stays.
    IsCNLanguage = *launchLanguage;
  } else if (System_ArchiveData_MapData != nullptr) {
    IsCNLanguage = System_ArchiveData_MapData->GetDataLanuge();
  }
}

void DataManager::Inspect(engine::Inspector& inspector) const {
  inspector("LevelName", LevelName);
  inspector("IsCNLanguage", IsCNLanguage);
  inspector("IsSelectPanel", IsSelectPanel);
}
