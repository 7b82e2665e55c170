#pragma once

#include <optional>
#include <string>

#include "engine/core/Prefab.h"

class GameTables;

namespace scenes {

// The persistent manager with its children "Map" (progress archive) and "AudioSystemManager"
// (sound lists, players and the random-music player). A start option may choose the first level
// (empty: the manager's default) and the language (none: the saved one).
engine::Prefab DataManagerPrefab(GameTables& tables, const std::string& level = {},
                                 std::optional<bool> isCN = {});

}  // namespace scenes
