#pragma once

#include <ostream>

#include "app/AppOptions.h"

namespace app {

// Runs the game as the options say; returns the process exit code. Dumps go to `out`,
// messages for the player to `err`.
int RunApp(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
