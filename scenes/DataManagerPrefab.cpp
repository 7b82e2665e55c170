/*
 * Describes the manager object as a prefab whose builder adds the components and points them at
 * the shared game tables. The start options are only stored on the manager here.
 */
#include "scenes/DataManagerPrefab.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "persistence/AudioSystemManager.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "screens/ConsoleToScreen.h"
#include "screens/FocusPause.h"
#include "screens/WindowControls.h"
#include "session/DataManager.h"
#include "session/GameTables.h"

namespace scenes {

engine::Prefab DataManagerPrefab(GameTables& tables, const std::string& level, std::optional<bool> isCN) {
  // The tables are held by reference and their addresses go into the components, so they must
  // outlive both the prefab and the objects built from it. The level is copied because the
  // argument may be a temporary.
  return {"DataManager", [&tables, level, isCN](engine::GameObject& root) {
            DataManager& manager = root.AddComponent<DataManager>();
            // An empty level leaves the manager's own default untouched.
            if (!level.empty()) manager.LevelName = level;
            manager.launchLanguage = isCN;
            auto& archive = root.CreateChild("Map").AddComponent<System_ArchiveData_MapData>();
            archive.data_MapData = &tables.mapData;
            engine::GameObject& audioObject = root.CreateChild("AudioSystemManager");
            auto& audio = audioObject.AddComponent<AudioSystemManager>();
            audio.audioDatas = &tables.audioData;
            auto& radio = audioObject.CreateChild("Audio_RandomBGM").AddComponent<engine::AudioSource>();
            // Keeps the random-music player from starting by itself when the object wakes.
            radio.playOnAwake = false;
            audio.audio_RandomBGM = engine::Ref<engine::AudioSource>(radio);
            // Keys and window events that mean the same on every screen; the log overlay starts hidden.
            engine::GameObject& controls = root.CreateChild("WindowControls");
            controls.AddComponent<WindowControls>();
            controls.AddComponent<FocusPause>();
            controls.AddComponent<ConsoleToScreen>().SetEnabled(false);
          }};
}

}  // namespace scenes
