#include "app/Services.h"

#include <string>

#include "engine/host/SimHost.h"
#include "engine/storage/DataFolder.h"

namespace app {
namespace {

void ReportDataFolder(std::ostream& err, const std::string& error) {
  err << "carbcourt: " << error
      << "; pass --data-dir DIR or set CARBCOURT_DATA_DIR to a folder that can be written.\n";
}

}  // namespace

std::filesystem::path LocateDataFolder(const AppOptions& options, std::ostream& err) {
  engine::DataFolder::Location where =
      engine::DataFolder::Locate(engine::DataFolderDef{.appFolderName = "carbcourt",
                                                       .overrideDir = options.dataDir,
                                                       .overrideVariable = "CARBCOURT_DATA_DIR"});
  if (where.path.empty()) ReportDataFolder(err, where.error);
  return where.path;
}

bool EnsureDataFolder(std::ostream& err) {
  engine::DataFolder* folder = engine::DataFolder::Current();
  std::string error = "there is no data folder";
  if (folder != nullptr && folder->Ensure(&error)) return true;
  ReportDataFolder(err, error);
  return false;
}

std::unique_ptr<engine::HostActivity> MakeHost(const AppOptions& options) {
  if (options.host == "sim") return std::make_unique<engine::SimHost>();
  return nullptr;
}

}  // namespace app
