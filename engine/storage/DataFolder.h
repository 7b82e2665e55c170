#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"

namespace engine {

// Where one application keeps its folder of saved files, before the folder is chosen.
struct DataFolderDef {
  std::string appFolderName;     // the folder under the user's data home ("mygame")
  std::string overrideDir;       // from the command line; wins over everything else
  std::string overrideVariable;  // environment variable naming the folder ("MYGAME_DATA_DIR")
};

// The application's persistent data folder: saved progress, preferences. One per engine, found
// by game code through Current(). The folder is made on first use (Ensure); every writer into it
// goes through SafeFileWriter.
class DataFolder final : public EngineModule {
 public:
  // Reads an environment variable; null or empty when it is not set.
  using Environment = std::function<const char*(const char* name)>;

  struct Location {
    std::filesystem::path path;  // absolute; empty when no folder could be chosen
    std::string error;           // why, when `path` is empty
  };

  // Chooses the folder: `overrideDir`, else $`overrideVariable`, else
  // $XDG_DATA_HOME/`appFolderName` (only an absolute XDG_DATA_HOME counts), else
  // $HOME/.local/share/`appFolderName`. Relative overrides are taken from the working folder.
  static Location Locate(const DataFolderDef& def, const Environment& environment = SystemEnvironment);
  static const char* SystemEnvironment(const char* name);

  explicit DataFolder(std::filesystem::path root);

  // The current engine's data folder, or null when it has none.
  static DataFolder* Current();

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path PathOf(std::string_view fileName) const { return root_ / fileName; }

  // Makes the folder (with its parents) unless it exists, and checks that it can be written.
  // On the first success it also clears temporary files left by a write that was cut short.
  // On failure returns false and sets `error` to what went wrong, naming the folder
  // ("the data folder /x/y could not be created (Not a directory)").
  bool Ensure(std::string* error = nullptr);

 private:
  std::filesystem::path root_;
  bool cleaned_ = false;
};

}  // namespace engine
