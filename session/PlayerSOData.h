#pragma once

#include <vector>

#include "engine/assets/CsvDataAsset.h"
#include "session/PlayerData.h"

// The tuning table: one PlayerData per level. Two header lines, 25 columns.
class PlayerSOData : public engine::CsvDataAsset {
 public:
  using engine::CsvDataAsset::CsvDataAsset;

  std::vector<PlayerData> dataList_Players;

  // Rebuilds the list from the CSV text; false (and an error in the log) on a malformed line.
  bool Import();
};
