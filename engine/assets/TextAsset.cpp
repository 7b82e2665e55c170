/*
 * Reads a whole file into a string, in binary mode so that line endings arrive unchanged.
 */
#include "engine/assets/TextAsset.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<TextAsset> TextAsset::Load(const std::string& path, const std::string& displayName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets failbit on the output stream only, so it loads as empty text.
  if (in.bad()) return std::nullopt;
  return TextAsset{displayName.empty() ? path : displayName, text.str()};
}

}  // namespace engine
