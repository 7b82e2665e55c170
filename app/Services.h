#pragma once

#include <ostream>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace app {

// Adds the game's services to the engine: the data folder (made now, so a broken install stops
// at start), the preference store in it, the HTTP client and the host bridge chosen by --host.
// Returns false after one sentence on `err` when the data folder can't be used.
bool AddServices(engine::Engine& engine, const AppOptions& options, std::ostream& err);

}  // namespace app
