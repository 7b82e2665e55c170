#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/GameMapData.h"

// The progress archive, the root record of "ArchiveData_MapData.json".
struct ArchiveData_MapData {
  std::vector<GameMapData> maps;                   // one per level, in level-table order
  std::int32_t currentUnlockedMaxLevelIndex = 0;   // +1 on each first completion; not consulted
  bool isCNLanuge = true;                          // last language chosen on the menu

  bool operator==(const ArchiveData_MapData&) const = default;
};

// JSON form: keys in declared field order. Reading fills missing keys with their defaults and
// throws nlohmann::json::exception on a value of the wrong type.
void to_json(nlohmann::ordered_json& j, const GameMapData& m);
void from_json(const nlohmann::ordered_json& j, GameMapData& m);
void to_json(nlohmann::ordered_json& j, const ArchiveData_MapData& a);
void from_json(const nlohmann::ordered_json& j, ArchiveData_MapData& a);
