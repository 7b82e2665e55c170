#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "food/RiceLayout.h"

namespace scenes {

// Pours a level's bowl with its real spawner through the physics, in an engine of its own on the
// fixed clock, and returns where the grains came to rest when the spawn completed. The same seed
// pours the same bowl.
RiceLayout PourRice(int level, std::uint64_t seed);

// Pours every level's bowl and writes each rest layout to <dataDir>/rice/<level>.json. Returns 0,
// or 1 after one sentence on `err` naming what failed.
int BakeRiceLayouts(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace scenes
