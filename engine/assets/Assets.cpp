/*
 * Keeps two process-wide folder paths in function-local statics; the setters replace them, and
 * Resolve reads the current asset folder at each call.
 */
#include "engine/assets/Assets.h"

#include <string>

namespace engine {
namespace {

// Built on first use, so even a call made during another file's static initialisation finds a
// constructed path.
std::filesystem::path& AssetsFolder() {
  static std::filesystem::path folder = "assets";
  return folder;
}

std::filesystem::path& TablesFolder() {
  static std::filesystem::path folder = "data";
  return folder;
}

}  // namespace

void Assets::SetDirectory(std::filesystem::path directory) { AssetsFolder() = std::move(directory); }
std::filesystem::path Assets::Directory() { return AssetsFolder(); }
void Assets::SetTablesDirectory(std::filesystem::path directory) { TablesFolder() = std::move(directory); }
std::filesystem::path Assets::TablesDirectory() { return TablesFolder(); }

std::filesystem::path Assets::Resolve(std::string_view resourcePath) {
  return Directory() / std::filesystem::path(std::string(resourcePath));
}

}  // namespace engine
