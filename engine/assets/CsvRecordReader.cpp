/*
 * Turns the fields of one line into typed values. A field that does not parse gives 0 and notes an
 * error, so a caller can read every column and check ok() once at the end; a column past the last
 * field makes at() throw.
 */
#include "engine/assets/CsvRecordReader.h"

namespace engine {

std::int32_t CsvRecordReader::Int(std::size_t column, std::string_view name) {
  auto v = CsvDialect::ParseInt(fields_.at(column));
  if (!v) {
    Fail(column, name, Quoted(column) + " is not a whole number");
    return 0;
  }
  return *v;
}

float CsvRecordReader::Float(std::size_t column, std::string_view name) {
  auto v = CsvDialect::ParseFloat(fields_.at(column));
  if (!v) {
    Fail(column, name, Quoted(column) + " is not a number");
    return 0.0f;
  }
  return *v;
}

std::string CsvRecordReader::Quoted(std::size_t column) const {
  std::string quoted(1, '\'');
  quoted.append(fields_.at(column));
  quoted.push_back('\'');
  return quoted;
}

void CsvRecordReader::Fail(std::size_t column, std::string_view name, const std::string& what) {
  // Later failures are dropped, so the message names the first bad column read.
  if (error_) return;
  error_ = "column " + std::to_string(column) + " (" + std::string(name) + "): " + what;
}

}  // namespace engine
