#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/AppOptions.h"
#include "engine/host/HostActivity.h"
#include "engine/storage/DataFolder.h"

namespace app {

// The game's folder of saved files: --data-dir, else $CARBCOURT_DATA_DIR, else the user's data
// home. An empty path, with the reason, when no folder can be chosen.
engine::DataFolder::Location LocateDataFolder(const AppOptions& options);
// Makes the running engine's data folder now. A data folder that can't be chosen (`error`) or
// made costs the run nothing but its saves: one warning on `err`, and progress and settings are
// kept in memory for the run (every save tries again, and says why it failed).
void PrepareDataFolder(std::string error, std::ostream& err);
// The host activity chosen by --host (null: none).
std::unique_ptr<engine::HostActivity> MakeHost(const AppOptions& options);

}  // namespace app
