#pragma once

#include <vector>

#include "engine/assets/CsvDataAsset.h"
#include "persistence/GameMapData.h"

// The level table, in menu order: mapIndex, mapName, nextMaps joined by "_", isUnlocked ("1").
// A line with fewer than 4 fields is skipped with a warning; a bad mapIndex stops the import.
class SOData_MapData : public engine::CsvDataAsset {
 public:
  using engine::CsvDataAsset::CsvDataAsset;

  std::vector<GameMapData> mapDatas;
  bool importFailed = false;  // the last import stopped at an error: the rows are incomplete

  bool Import();
};
