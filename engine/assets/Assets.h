#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the game's assets (sprites, sounds, fonts) live. Resource paths such as
// "MC/SFX/SFX_UI/click" are relative to this folder. The app sets it at start; until then it is
// $CARBCOURT_ASSETS_DIR, else "assets" in the working folder.
class Assets {
 public:
  static void SetDirectory(std::filesystem::path directory);
  static std::filesystem::path Directory();
  // $CARBCOURT_ASSETS_DIR when set and not empty, else `fallback`.
  static std::filesystem::path DirectoryFromEnvironment(std::filesystem::path fallback);
  // The file of a resource path (an absolute path is taken as it is).
  static std::filesystem::path Resolve(std::string_view resourcePath);
};

}  // namespace engine
