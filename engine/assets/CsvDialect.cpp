/*
 * Cuts table text into lines and fields and turns single fields into numbers. Lines and Fields
 * return views into the caller's text, so that text must outlive them. The number parsers trim
 * blanks first, which also drops a carriage return left in a line's last field, and then accept
 * the field only if everything that remains belongs to the number.
 */
#include "engine/assets/CsvDialect.h"

#include <charconv>
#include <cstdlib>

namespace engine {

std::vector<std::string_view> CsvDialect::Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      // What follows the last line feed counts as a line too: "a\nb\n" gives "a", "b" and an empty
      // line, and empty text gives one empty line.
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
}

std::vector<std::string_view> CsvDialect::Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

bool CsvDialect::IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view CsvDialect::Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool CsvDialect::IsBlankLine(std::string_view line) { return Trim(line).empty(); }

std::optional<std::int32_t> CsvDialect::ParseInt(std::string_view field) {
  std::string_view s = Trim(field);
  // One optional sign, then digits only (from_chars reads a minus itself but no plus).
  bool hasSign = !s.empty() && (s.front() == '+' || s.front() == '-');
  std::string_view digits = hasSign ? s.substr(1) : s;
  // Looking at the character after the sign rejects "+-5", which would otherwise reach from_chars
  // as "-5" once the plus is dropped.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  if (!s.empty() && s.front() == '+') s = digits;
  std::int32_t value = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character it can't use, so "12a" reads 12 but ends short of the
  // field's end; a value too large for 32 bits sets ec.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> CsvDialect::ParseFloat(std::string_view field) {
  std::string_view s = Trim(field);
  // Check the shape first: sign, digits with at most one point, optional exponent. from_chars
  // alone would also take "inf", "nan" and hexadecimal forms.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-" do
  // not.
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  std::string_view number = s;
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  float value = 0.0f;
  auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec != std::errc() || r.ptr != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace engine
