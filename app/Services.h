#pragma once

#include <ostream>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace app {

// Adds the game's services to the engine: the data folder (made now), the preference store in
// it, the HTTP client and the host bridge chosen by --host. A data folder that can't be chosen or
// made costs the run nothing but its saves: one warning on `err`, and progress and settings are
// kept in memory for the run.
void AddServices(engine::Engine& engine, const AppOptions& options, std::ostream& err);

}  // namespace app
