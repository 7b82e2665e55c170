#pragma once

#include <vector>

#include "persistence/GameMapData.h"
#include "session/CsvDataAsset.h"

// The level table, in menu order: mapIndex, mapName, nextMaps joined by "_", isUnlocked ("1").
// A line with fewer than 4 fields is skipped with a warning; a bad mapIndex stops the import.
class SOData_MapData : public CsvDataAsset {
 public:
  using CsvDataAsset::CsvDataAsset;

  std::vector<GameMapData> mapDatas;
  bool importFailed = false;  // the last import stopped at an error: the rows are incomplete

  bool Import();
};
