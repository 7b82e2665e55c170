#pragma once

#include "engine/core/Prefab.h"

class GameTables;

namespace scenes {

// The diner at the table, tagged "Player": its skeleton with the animation facade and the eye
// follow, the eater controller with the level's tuning table, the idle sound "CfSFX", the height
// markers "Hight_1".."Hight_4" that pick how high it reaches to chew, and its own "Canvas" with
// the carb-coma gauge (hidden while the court sits). It lays each level's table: the level's bowl
// of rice, the side dish its tuning row serves, and the side-dish switches that dish's kind asks
// for (the skewer slows the decay, the steamed bun holds the rise back).
engine::Prefab DinerPrefab(GameTables& tables);

// Where the bowl's rim is centred, world units (330 canvas pixels over the bottom edge, on the
// table's placemat, where the rice templates put the bowl); the diner sits behind it.
inline constexpr float kBowlY = -2.1f;

}  // namespace scenes
