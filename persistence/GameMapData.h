#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/Json.h"

// One level of the progress archive (and a row of the level table), fields in file order.
// A level is playable when it is unlocked or complete; completing it clears isUnlocked.
struct GameMapData {
  std::int32_t mapIndex = 0;          // the level's number; stored, never consulted
  std::string mapName;                // the level key
  std::vector<std::string> nextMaps;  // levels that completing this one opens; first = "next level"
  bool isUnlocked = false;            // open but not yet finished
  bool isComplete = false;            // finished at least once
  bool isGetBounty = false;           // stored, never set
  std::int32_t highestScore = 0;      // best score handed in on completion

  GameMapData() = default;
  GameMapData(std::string name, std::vector<std::string> next, bool unlocked)
      : mapName(std::move(name)), nextMaps(std::move(next)), isUnlocked(unlocked) {}

  bool operator==(const GameMapData&) const = default;
};
ENGINE_JSON_RECORD(GameMapData, mapIndex, mapName, nextMaps, isUnlocked, isComplete, isGetBounty,
                   highestScore)
