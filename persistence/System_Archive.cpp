#include "persistence/System_Archive.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

std::filesystem::path System_Archive::PathOf(const std::string& saveFileName) {
  engine::DataFolder* folder = engine::DataFolder::Current();
  if (folder == nullptr) return {};
  return folder->PathOf(saveFileName);
}

std::optional<std::string> System_Archive::ReadText(const std::string& saveFileName) {
  std::filesystem::path path = PathOf(saveFileName);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool System_Archive::WriteText(const std::string& saveFileName, const std::string& text) {
  engine::DataFolder* folder = engine::DataFolder::Current();
  std::string error;
  if (folder == nullptr) {
    error = "there is no data folder";
  } else if (folder->Ensure(&error)) {
    engine::WriteResult result = engine::WriteFileAtomically(folder->PathOf(saveFileName), text);
    if (result) return true;
    error = result.error;
  }
  engine::LogWarning("Could not save " + saveFileName + ": " + error);
  return false;
}

void System_Archive::DeleteSaveFile(const std::string& saveFileName) {
  std::filesystem::path path = PathOf(saveFileName);
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove(path, ignored);
}

bool System_Archive::SaveFileExists(const std::string& saveFileName) {
  std::filesystem::path path = PathOf(saveFileName);
  std::error_code ignored;
  return !path.empty() && std::filesystem::exists(path, ignored);
}
