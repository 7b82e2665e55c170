#pragma once

#include <array>

#include "engine/core/Prefab.h"
#include "scenes/RicePrefabs.h"
#include "session/refresh_type.h"

namespace scenes {

// How a dish is cut: `row` tiles across, `col` down, one tile per piece the side-dish table gives
// its kind.
struct DishGrid {
  int row = 1;
  int col = 1;
};
DishGrid DishGridOf(refresh_type kind);

// A side dish: its picture under a grid of masks that cut it away piece by piece, the top row
// first, and a body that falls onto the rice and rests on it.
engine::Prefab DishPrefab(refresh_type kind);
// The dish of each level, in level order (the kind the level's tuning row serves).
std::array<engine::Prefab, kRiceLevelCount> DishPrefabs();
refresh_type DishKindOfLevel(int level);

}  // namespace scenes
