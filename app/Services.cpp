/*
 * Turns the options into the data folder and host that RunApp gives the engine, and warns when
 * saves can't reach the disk. PrepareDataFolder works on the current DataFolder, so RunApp calls
 * it after building the engine.
 */
#include "app/Services.h"

#include "engine/host/SimHost.h"

namespace app {

engine::DataFolder::Location LocateDataFolder(const AppOptions& options) {
  return engine::DataFolder::Locate(engine::DataFolderDef{.appFolderName = "carbcourt",
                                                          .overrideDir = options.dataDir,
                                                          .overrideVariable = "CARBCOURT_DATA_DIR"});
}

void PrepareDataFolder(std::string error, std::ostream& err) {
  if (engine::DataFolder* folder = engine::DataFolder::Current()) {
    // Success drops any earlier reason; with no current folder, the caller's reason stands.
    if (folder->Ensure(&error)) error.clear();
  }
  if (!error.empty()) {
    err << "carbcourt: warning: " << error
        << "; this run keeps its progress and settings in memory only (pass --data-dir DIR or set "
           "CARBCOURT_DATA_DIR to a folder that can be written).\n";
  }
}

std::unique_ptr<engine::HostActivity> MakeHost(const AppOptions& options) {
  if (options.host == "sim") return std::make_unique<engine::SimHost>();
  return nullptr;
}

}  // namespace app
