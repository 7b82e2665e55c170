/*
 * Chooses where an application's saved files live and prepares that folder for writing. Locate
 * only works out a path from the definition and the environment and creates nothing; Ensure later
 * makes and checks the folder on disk. An empty path from a failed Locate is refused by Ensure.
 */
#include "engine/storage/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/storage/SafeFileWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Unset and empty variables both come back as an empty string, so Locate moves on to its next
// choice. The value is copied because a later change to the environment may invalidate getenv's
// pointer.
std::string Variable(const DataFolder::Environment& environment, const char* name) {
  if (name == nullptr || *name == '\0' || !environment) return {};
  const char* value = environment(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Normalizing is purely textual, so "/a/../b" becomes "/b" without following links. If the working
// folder can't be read, the path stays as given.
fs::path Absolute(const fs::path& p) {
  std::error_code ec;
  fs::path absolute = fs::absolute(p, ec);
  return (ec ? p : absolute).lexically_normal();
}

}  // namespace

const char* DataFolder::SystemEnvironment(const char* name) { return std::getenv(name); }

DataFolder::Location DataFolder::Locate(const DataFolderDef& def, const Environment& environment) {
  if (!def.overrideDir.empty()) return {Absolute(def.overrideDir), {}};
  if (std::string fromVariable = Variable(environment, def.overrideVariable.c_str()); !fromVariable.empty()) {
    return {Absolute(fromVariable), {}};
  }
  // The base-directory rules ignore a relative XDG_DATA_HOME as invalid.
  if (fs::path xdg = Variable(environment, "XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
    return {(xdg / def.appFolderName).lexically_normal(), {}};
  }
  if (fs::path home = Variable(environment, "HOME"); !home.empty()) {
    // With HOME=/home/u and the folder name "mygame" this gives /home/u/.local/share/mygame.
    return {(Absolute(home) / ".local" / "share" / def.appFolderName).lexically_normal(), {}};
  }
  return {{}, "no data folder could be chosen: neither XDG_DATA_HOME nor HOME is set"};
}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

DataFolder* DataFolder::Current() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->GetModule<DataFolder>() : nullptr;
}

bool DataFolder::Ensure(std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error != nullptr) *error = what;
    return false;
  };
  if (root_.empty()) return fail("no data folder was chosen");
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    fs::create_directories(root_, ec);
    if (ec) return fail("the data folder " + root_.string() + " could not be created (" + ec.message() + ")");
    if (!fs::is_directory(root_, ec)) {
      return fail("the data folder " + root_.string() + " could not be created (it is not a folder)");
    }
  }
  // Adding a file to a folder takes both write and search permission on it.
  if (::access(root_.c_str(), W_OK | X_OK) != 0) {
    return fail("the data folder " + root_.string() + " is not writable (" + std::strerror(errno) + ")");
  }
  // Set before the sweep, so later calls don't repeat it and can't remove temporary files of
  // writes then under way.
  if (!cleaned_) {
    cleaned_ = true;
    SafeFileWriter::RemoveLeftovers(root_);
  }
  return true;
}

}  // namespace engine
