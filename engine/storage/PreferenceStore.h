#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/storage/Json.h"

namespace engine {

// Int, float and text values by key, kept in one JSON file (an object: key → value, keys in the
// order they were first set; ints are written as whole numbers, floats always with a point or an
// exponent, texts as strings), so a value keeps its type across runs.
//
// Changes are written to the file at the end of the frame that made them, at most once a frame
// however many there were, through SafeFileWriter: the file is never half written, and a crash
// loses at most the changes of the frame it happened in. A write costs an fsync (see
// bench/StorageBench.cpp), which the frame pays once rather than once per Set*. Save() writes at
// once; so does the end of the engine (quit). Pausing and going to the background arrive as
// events of a frame, whose end writes what changed. A change whose write fails stays in memory,
// the failure is logged once, and the next change or Save() tries again.
//
// Each getter only answers for its own type: GetInt on a key that holds a float or a text gives
// the default, and so does GetFloat on a number beyond float range. Reading the file at start:
// - a file that exists but can't be read (permissions, I/O error) is left where it is, reported
//   once, and never written over: the run keeps its preferences in memory only;
// - a file that was read but is unusable (larger than kMaxFileBytes, not JSON, nested deeper than
//   kMaxJsonDepth, not an object) is kept aside as StoredFile says, with a warning, and the store
//   starts empty.
// A store made with an empty path keeps its values in memory only.
class PreferenceStore final : public EngineModule {
 public:
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // Reads `file` now; it need not exist. Its folder is made at the first write.
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore() override;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The current engine's store, or null when it has none.
  static PreferenceStore* Current();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  // Non-finite values (NaN, infinity) have no JSON form: they are refused with a warning.
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file if a change has not reached it yet. True when the file holds every value.
  bool Save();

  const std::filesystem::path& file() const { return file_; }
  // A change has not reached the file (it is due at the frame's end, its write failed, or the
  // store keeps memory only).
  bool unsaved() const { return unsaved_; }
  // The file is never written this run (it could not be read, or there is no file).
  bool memoryOnly() const { return memoryOnly_; }

  // Writes what this frame changed.
  void OnFrameEnd(Engine& engine) override;

 private:
  void Load();
  void Put(const std::string& key, JsonDocument value);
  void Changed();
  bool Write();
  std::string Text() const;

  std::filesystem::path file_;
  JsonDocument values_ = JsonDocument::object();
  std::vector<std::string> order_;  // keys of values_, in the order they were first set
  bool unsaved_ = false;
  bool writeDue_ = false;  // changed since the last write: written at the frame's end
  bool failureLogged_ = false;
  bool memoryOnly_ = false;
};

}  // namespace engine
