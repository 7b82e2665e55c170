#pragma once

#include <string>
#include <vector>

#include "engine/assets/CsvDialect.h"
#include "engine/assets/CsvRecordReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace engine {

// The import shared by the tuning, QTE, plea-dialogue and UI-text tables: every line after the
// header makes one record. A line with too few fields, or a value that does not parse, stops
// the import with an error naming file and line; the records before it stay. (A table ending in
// a line feed therefore reports its final empty line.)
class CsvTableImport {
 public:
  // `read` fills a record from a reader over at least `fieldCount` fields.
  template <class Record, class Read>
  static bool Strict(const engine::TextAsset* csv, int headerLines, std::size_t fieldCount,
                     std::vector<Record>& records, Read read) {
    if (csv == nullptr) return true;  // no text asset: nothing happens, the list keeps its records
    records.clear();
    auto lines = CsvDialect::Lines(csv->text);
    for (std::size_t i = static_cast<std::size_t>(headerLines); i < lines.size(); ++i) {
      int lineNumber = static_cast<int>(i) + 1;
      auto fields = CsvDialect::Fields(lines[i]);
      if (fields.size() < fieldCount) {
        return Fail(
            *csv, lineNumber,
            "expected " + std::to_string(fieldCount) + " fields, found " + std::to_string(fields.size()));
      }
      CsvRecordReader reader(std::move(fields));
      Record record{};
      read(reader, record);
      if (!reader.ok()) return Fail(*csv, lineNumber, reader.error());
      records.push_back(std::move(record));
    }
    return true;
  }

  static bool Fail(const engine::TextAsset& csv, int lineNumber, const std::string& what) {
    engine::LogError(csv.name + ":" + std::to_string(lineNumber) + ": " + what);
    return false;
  }
};

}  // namespace engine
