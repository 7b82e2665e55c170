#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the game's files live: the assets (sprites, sounds, fonts; resource paths such as
// "MC/SFX/SFX_UI/click" are relative to this folder) and the data tables (CSV text assets).
// BuildEngine sets both from what the app found; until then they are "assets" and "data" in the
// working folder.
class Assets {
 public:
  static void SetDirectory(std::filesystem::path directory);
  static std::filesystem::path Directory();
  static void SetTablesDirectory(std::filesystem::path directory);
  static std::filesystem::path TablesDirectory();
  // The file of a resource path (an absolute path is taken as it is).
  static std::filesystem::path Resolve(std::string_view resourcePath);
};

}  // namespace engine
