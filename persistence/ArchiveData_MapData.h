#pragma once

#include <cstdint>
#include <vector>

#include "engine/storage/Json.h"
#include "persistence/GameMapData.h"

// The progress archive, the root record of "ArchiveData_MapData.json".
struct ArchiveData_MapData {
  std::vector<GameMapData> maps;                  // one per level, in level-table order
  std::int32_t currentUnlockedMaxLevelIndex = 0;  // +1 on each first completion (the maps say what is open)
  bool isCNLanuge = true;                         // last language chosen on the menu

  bool operator==(const ArchiveData_MapData&) const = default;
};
ENGINE_JSON_RECORD(ArchiveData_MapData, maps, currentUnlockedMaxLevelIndex, isCNLanuge)
