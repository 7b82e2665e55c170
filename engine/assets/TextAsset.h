#pragma once

#include <optional>
#include <string>

namespace engine {

// A text file shipped with the game (a CSV table, a JSON document), read whole.
struct TextAsset {
  std::string name;  // where it came from, for messages: "data/PlayerData.csv"
  std::string text;

  // Reads the file byte for byte; nothing when it can't be read.
  static std::optional<TextAsset> Load(const std::string& path, const std::string& displayName = {});
};

}  // namespace engine
