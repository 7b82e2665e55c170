#pragma once

#include <optional>
#include <string>

#include "session/PersistentSingleton.h"

class AudioSystemManager;
class System_ArchiveData_MapData;

// The manager that lives for the whole run: the level chosen on the menu, the language, and the
// progress archive and audio manager on its children "Map" and "AudioSystemManager" (which live
// and die with it).
class DataManager : public PersistentSingleton<DataManager> {
 public:
  std::string LevelName = "简单";
  bool IsCNLanguage = true;    // true: the CN column of every text, false: the JP column
  bool IsSelectPanel = false;  // the menu opens on the level list
  ::System_ArchiveData_MapData* System_ArchiveData_MapData = nullptr;
  ::AudioSystemManager* AudioSystemManager = nullptr;
  // The language a start option asks for (true: CN); when empty, the saved one.
  std::optional<bool> launchLanguage;

  void Awake() override;
  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
};
