#pragma once

#include <string>

namespace engine {

// The game's view of the preference store: int, float and text values by key that survive
// restarts. Reaches the current engine's PreferenceStore (see there for how values are kept and
// when they are written). In an engine without a store, getters give their defaults and changes
// are dropped with a warning.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every change is written at once; Save retries one whose write failed.
  static void Save();
};

}  // namespace engine
