/*
 * Maps bare save names to paths in the current data folder and reads, writes, checks or deletes
 * the files there. The folder is looked up on every call, and its absence is an ordinary failure
 * result.
 */
#include "persistence/System_Archive.h"

#include <system_error>

std::filesystem::path System_Archive::PathOf(const std::string& saveFileName) {
  engine::DataFolder* folder = engine::DataFolder::Current();
  if (folder == nullptr) return {};
  return folder->PathOf(saveFileName);
}

engine::StoredFile::Contents System_Archive::Read(const std::string& saveFileName) {
  std::filesystem::path path = PathOf(saveFileName);
  if (path.empty()) return {};
  return engine::StoredFile::Read(path, kMaxFileBytes);
}

// Ensure runs first so that the folder exists before the write. `why` holds the reason of
// whichever step failed, and `error` is left untouched on success.
bool System_Archive::WriteText(const std::string& saveFileName, const std::string& text, std::string* error) {
  engine::DataFolder* folder = engine::DataFolder::Current();
  std::string why;
  if (folder == nullptr) {
    why = "there is no data folder";
  } else if (folder->Ensure(&why)) {
    engine::WriteResult result = engine::WriteFileAtomically(folder->PathOf(saveFileName), text);
    if (result) return true;
    why = result.error;
  }
  if (error != nullptr) *error = why;
  return false;
}

void System_Archive::DeleteSaveFile(const std::string& saveFileName) {
  std::filesystem::path path = PathOf(saveFileName);
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove(path, ignored);
}

// A file system error counts as "does not exist", as does a missing data folder.
bool System_Archive::SaveFileExists(const std::string& saveFileName) {
  std::filesystem::path path = PathOf(saveFileName);
  std::error_code ignored;
  return !path.empty() && std::filesystem::exists(path, ignored);
}
