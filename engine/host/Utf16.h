#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Texts between UTF-8 (the game's) and UTF-16 (Java's and the host's). Characters outside the
// Basic Multilingual Plane become surrogate pairs and back; what is not a character (a broken
// UTF-8 sequence, half a surrogate pair) becomes U+FFFD.
class Utf16 {
 public:
  static std::u16string FromUtf8(const std::string& text);
  static std::string ToUtf8(const char16_t* units, std::size_t count);
  static std::string ToUtf8(const std::u16string& text) { return ToUtf8(text.data(), text.size()); }
};

}  // namespace engine
