#include "app/Services.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimHost.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"

namespace app {

void AddServices(engine::Engine& engine, const AppOptions& options, std::ostream& err) {
  engine::DataFolder::Location where =
      engine::DataFolder::Locate(engine::DataFolderDef{.appFolderName = "carbcourt",
                                                       .overrideDir = options.dataDir,
                                                       .overrideVariable = "CARBCOURT_DATA_DIR"});
  std::string error = where.error;
  engine::DataFolder* folder = nullptr;
  if (!where.path.empty()) {
    // Kept even when it can't be made now: every save tries again, and says why it failed.
    folder = &engine.AddModule<engine::DataFolder>(where.path);
    if (folder->Ensure(&error)) error.clear();
  }
  if (!error.empty()) {
    err << "carbcourt: warning: " << error
        << "; this run keeps its progress and settings in memory only (pass --data-dir DIR or set "
           "CARBCOURT_DATA_DIR to a folder that can be written).\n";
  }
  engine.AddModule<engine::PreferenceStore>(folder != nullptr ? folder->PathOf("PlayerPrefs.json")
                                                              : std::filesystem::path());
  engine.AddModule<engine::HttpClient>();
  std::unique_ptr<engine::HostActivity> host;
  if (options.host == "sim") host = std::make_unique<engine::SimHost>();
  engine.AddModule<engine::HostBridge>(std::move(host));
}

}  // namespace app
