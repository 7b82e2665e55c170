#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one comma-separated dialect of the game's tables:
// - lines are cut at every line feed; a carriage return before it stays in the line's last field,
//   and an empty line (after a final line feed, say) is a line with one empty field;
// - fields are cut at every comma; there is no quoting, so a text can't hold a comma;
// - texts are taken as they are, untrimmed;
// - numbers allow blanks (space, tab, carriage return...) around them.
class CsvDialect {
 public:
  static std::vector<std::string_view> Lines(std::string_view text);
  static std::vector<std::string_view> Fields(std::string_view line);

  static bool IsBlank(char c);
  static std::string_view Trim(std::string_view s);
  static bool IsBlankLine(std::string_view line);

  // Optional sign and decimal digits, blanks allowed around; nothing when it does not parse or
  // does not fit 32 bits.
  static std::optional<std::int32_t> ParseInt(std::string_view field);
  // As ParseInt, plus a decimal point (full stop) and an exponent.
  static std::optional<float> ParseFloat(std::string_view field);
};

}  // namespace engine
