#pragma once

#include <filesystem>
#include <functional>

namespace app {

// Where the game finds its assets (sprites, sounds, fonts) and its data tables:
//   1. $CARBCOURT_ASSETS_DIR and $CARBCOURT_GAME_DATA_DIR, each when set and not empty;
//   2. installed: <prefix>/share/carbcourt/assets and .../data, beside the program's
//      <prefix>/bin (what `cmake --install` lays out);
//   3. the source tree the program was built from (a run from the build folder).
struct GameFolders {
  std::filesystem::path assets;
  std::filesystem::path tables;

  // Reads an environment variable; null or empty when it is not set.
  using Environment = std::function<const char*(const char* name)>;
  static GameFolders Find(const std::filesystem::path& programFolder, const std::filesystem::path& sourceTree,
                          const Environment& environment);
  // The folder of the running program ("" when it can't be told).
  static std::filesystem::path ProgramFolder();
};

}  // namespace app
