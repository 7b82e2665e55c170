#include "engine/assets/Assets.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

constexpr const char* kEnvironmentVariable = "CARBCOURT_ASSETS_DIR";

std::optional<std::filesystem::path>& Configured() {
  static std::optional<std::filesystem::path> directory;
  return directory;
}

}  // namespace

void Assets::SetDirectory(std::filesystem::path directory) { Configured() = std::move(directory); }

std::filesystem::path Assets::Directory() {
  if (Configured()) return *Configured();
  return DirectoryFromEnvironment("assets");
}

std::filesystem::path Assets::DirectoryFromEnvironment(std::filesystem::path fallback) {
  const char* value = std::getenv(kEnvironmentVariable);
  if (value != nullptr && *value != '\0') return std::filesystem::path(value);
  return fallback;
}

std::filesystem::path Assets::Resolve(std::string_view resourcePath) {
  return Directory() / std::filesystem::path(std::string(resourcePath));
}

}  // namespace engine
