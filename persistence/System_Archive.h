#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Json.h"
#include "engine/storage/SafeFileWriter.h"

// Saves plain records as compact JSON files in the persistent data folder, by bare file name.
class System_Archive {
 public:
  // Writes `data`, replacing the file at once (a crash leaves the old file or the new one, never
  // half of one). Returns false when it could not be written; the reason goes to the log.
  template <class T>
  static bool Save(const std::string& saveFileName, const T& data) {
    return WriteText(saveFileName, engine::ToJsonText(data));
  }

  // The record from the file; nothing when the file is missing, unreadable or not a record.
  template <class T>
  static std::optional<T> Load(const std::string& saveFileName) {
    auto text = ReadText(saveFileName);
    if (!text) return std::nullopt;
    return engine::FromJsonText<T>(*text);
  }

  static void DeleteSaveFile(const std::string& saveFileName);
  static bool SaveFileExists(const std::string& saveFileName);

  // The file's place in the data folder; empty when the engine has no data folder.
  static std::filesystem::path PathOf(const std::string& saveFileName);
  static std::optional<std::string> ReadText(const std::string& saveFileName);
  static bool WriteText(const std::string& saveFileName, const std::string& text);
};
