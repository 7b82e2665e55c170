#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/AppOptions.h"
#include "engine/host/HostActivity.h"

namespace app {

// The game's folder of saved files: --data-dir, else $CARBCOURT_DATA_DIR, else the user's data
// home. Empty after one sentence on `err` when no folder can be chosen.
std::filesystem::path LocateDataFolder(const AppOptions& options, std::ostream& err);
// Makes the running engine's data folder now, so a broken install stops at start. False after
// one sentence on `err` when it can't be used.
bool EnsureDataFolder(std::ostream& err);
// The host activity chosen by --host (null: none).
std::unique_ptr<engine::HostActivity> MakeHost(const AppOptions& options);

}  // namespace app
