#pragma once

#include "engine/core/Prefab.h"

class GameTables;

namespace scenes {

// The persistent manager with its children "Map" (progress archive) and "AudioSystemManager"
// (sound lists, players and the random-music player).
engine::Prefab DataManagerPrefab(GameTables& tables);

}  // namespace scenes
