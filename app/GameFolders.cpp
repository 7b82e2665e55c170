/*
 * Decides which folders the assets and the data tables are read from. Find derives the installed
 * share folder from the program's own folder, then Choose settles each of the two on its own, so
 * they may come from different places.
 */
#include "app/GameFolders.h"

#include <SDL.h>

#include <system_error>

namespace app {
namespace {

std::filesystem::path Choose(const char* variable, const std::filesystem::path& installed,
                             const std::filesystem::path& fromSource) {
  // A folder named by the variable is taken unchecked, so a mistyped one is not quietly replaced
  // by another.
  if (variable != nullptr && *variable != '\0') return variable;
  std::error_code error;
  if (!installed.empty() && std::filesystem::is_directory(installed, error)) return installed;
  return fromSource;
}

}  // namespace

GameFolders GameFolders::Find(const std::filesystem::path& programFolder,
                              const std::filesystem::path& sourceTree, const Environment& environment) {
  std::filesystem::path share;
  // "/usr/bin" gives "/usr/share/carbcourt"; an unknown program folder leaves share empty, which
  // makes Choose skip the installed place.
  if (!programFolder.empty()) share = programFolder.parent_path() / "share" / "carbcourt";
  GameFolders folders;
  folders.assets = Choose(environment("CARBCOURT_ASSETS_DIR"), share.empty() ? share : share / "assets",
                          sourceTree / "assets");
  folders.tables = Choose(environment("CARBCOURT_GAME_DATA_DIR"), share.empty() ? share : share / "data",
                          sourceTree / "data");
  return folders;
}

std::filesystem::path GameFolders::ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path folder = std::filesystem::path(base).lexically_normal();
  SDL_free(base);
  // "/usr/bin/" names the folder with a trailing separator; its parent is then "/usr/bin".
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder;
}

}  // namespace app
