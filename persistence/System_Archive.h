#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Json.h"
#include "engine/storage/SafeFileWriter.h"
#include "engine/storage/StoredFile.h"

// Saves plain records as compact JSON files in the persistent data folder, by bare file name.
class System_Archive {
 public:
  // No saved file of the game comes near this; a larger one is damaged.
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;

  // Writes `data`, replacing the file at once (a crash leaves the old file or the new one, never
  // half of one). Returns false when it could not be written, with the reason in `error`.
  template <class T>
  static bool Save(const std::string& saveFileName, const T& data, std::string* error = nullptr) {
    return WriteText(saveFileName, engine::ToJsonText(data), error);
  }

  // The record from the file; nothing when the file is missing, unreadable or not a record.
  template <class T>
  static std::optional<T> Load(const std::string& saveFileName) {
    engine::StoredFile::Contents contents = Read(saveFileName);
    if (contents.status != engine::StoredFile::Status::Read) return std::nullopt;
    return engine::FromJsonText<T>(contents.text);
  }

  static void DeleteSaveFile(const std::string& saveFileName);
  static bool SaveFileExists(const std::string& saveFileName);

  // The file's place in the data folder; empty when the engine has no data folder.
  static std::filesystem::path PathOf(const std::string& saveFileName);
  // The file's bytes (at most kMaxFileBytes), or why there are none. Without a data folder: Missing.
  static engine::StoredFile::Contents Read(const std::string& saveFileName);
  static bool WriteText(const std::string& saveFileName, const std::string& text,
                        std::string* error = nullptr);
};
