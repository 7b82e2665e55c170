#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/CsvDialect.h"

namespace engine {

// Reads one record's fields from a table line, keeping the first problem as a message such as
// "column 7 (YunTanDescentRate): 'fast' is not a number".
class CsvRecordReader {
 public:
  explicit CsvRecordReader(std::vector<std::string_view> fields) : fields_(std::move(fields)) {}

  std::string Text(std::size_t column) const { return std::string(fields_.at(column)); }
  std::int32_t Int(std::size_t column, std::string_view name);
  float Float(std::size_t column, std::string_view name);
  // A trimmed member name (or member number) of an enumeration described by `names`
  // (names[i] is member i).
  template <class Enum, std::size_t N>
  Enum Member(std::size_t column, std::string_view name, const std::string_view (&names)[N]) {
    std::string_view s = CsvDialect::Trim(fields_.at(column));
    for (std::size_t i = 0; i < N; ++i) {
      if (s == names[i]) return static_cast<Enum>(i);
    }
    if (auto number = CsvDialect::ParseInt(s); number && *number >= 0 && *number < static_cast<int>(N)) {
      return static_cast<Enum>(*number);
    }
    Fail(column, name, Quoted(column) + " is not a member name");
    return static_cast<Enum>(0);
  }

  bool ok() const { return !error_; }
  const std::string& error() const { return *error_; }

 private:
  // The column's text in quotes, for messages.
  std::string Quoted(std::size_t column) const;
  void Fail(std::size_t column, std::string_view name, const std::string& what);

  std::vector<std::string_view> fields_;
  std::optional<std::string> error_;
};

}  // namespace engine
