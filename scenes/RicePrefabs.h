#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace scenes {

constexpr int kRiceLevelCount = 6;
// The levels in order; a level's index picks its rice and dish templates.
extern const std::array<const char*, kRiceLevelCount> kRiceLevelNames;

// How each level's bowl is poured: grains dropped (at least the level's bites to win, so the last
// bite still takes rice) and seconds of settling after the last drop.
struct RicePour {
  int grains = 0;
  float stabilizeSeconds = 0.0f;
};
RicePour RicePourOf(int level);

// The rice template of a level: the bowl (collider on the "rice" layer, back and front pictures),
// the rice spawner with its spawn point "top", grain and shadow containers and capture box, the
// side-dish spawner, and the grains of the level's baked rest layout, frozen and filed in the
// heap so the bowl is Ready in its first frame. A missing or broken layout is an error in the log
// and leaves the bowl empty, ready for a live spawn (F5 in a window pours one).
engine::Prefab RicePrefab(int level);
// The same template with no grains: what a live spawn, and the baking, start from.
engine::Prefab LiveRicePrefab(int level);
std::array<engine::Prefab, kRiceLevelCount> RicePrefabs();

// Where a level's rest layout is kept: <data>/rice/<level name>.json.
std::string RiceLayoutPath(const std::string& dataDir, int level);

// Shapes, for the checks of stored layouts. Local units of a grain at scale 1.
constexpr int kGrainVariants = 3;
std::vector<engine::Vector2> GrainOutline(int variant);
// The bowl's inside as a chain, clockwise from the right rim, relative to the template's root.
std::vector<engine::Vector2> BowlChain();
// Which picture a grain shows (0..2), from its sprite; -1 for something else.
int GrainVariantOf(const std::string& spriteName);

}  // namespace scenes
