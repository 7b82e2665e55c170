#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Characters of the game's UTF-8 texts, one at a time.
class Utf8 {
 public:
  // How many bytes the character starting with `lead` takes (1 for a byte that starts none).
  static std::size_t Length(unsigned char lead);
  // The character of `text` at byte `at`, moving `at` past it; a broken sequence reads as U+FFFD.
  static char32_t Next(std::string_view text, std::size_t& at);
  static void Append(std::string& out, char32_t c);
};

}  // namespace engine
