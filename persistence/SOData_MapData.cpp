/*
 * Reads the level CSV into one GameMapData per row, below a heading line. On a bad number it sets
 * importFailed and keeps the rows already read, so users of mapDatas must check that flag.
 */
#include "persistence/SOData_MapData.h"

#include "engine/assets/CsvTableImport.h"
#include "engine/core/Log.h"

bool SOData_MapData::Import() {
  const engine::TextAsset* text = csv();
  if (text == nullptr) return true;
  mapDatas.clear();
  importFailed = false;
  auto lines = engine::CsvDialect::Lines(text->text);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int lineNumber = static_cast<int>(i) + 1;
    auto fields = engine::CsvDialect::Fields(lines[i]);
    if (fields.size() < 4) {
      engine::LogWarning("Skipping line " + std::to_string(lineNumber) + ": not enough data.");
      continue;
    }
    std::vector<std::string> next;
    if (!fields[2].empty()) {
      std::string_view rest = fields[2];
      // Splits at each "_": "A_B" gives "A" and "B". The empty field is ruled out above because
      // this loop would turn it into one empty name.
      for (;;) {
        auto cut = rest.find('_');
        next.emplace_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
      }
    }
    GameMapData record(std::string(fields[1]), std::move(next), false);
    auto index = engine::CsvDialect::ParseInt(fields[0]);
    if (!index) {
      importFailed = true;
      return engine::CsvTableImport::Fail(
          *text, lineNumber, "column 0 (mapIndex): '" + std::string(fields[0]) + "' is not a whole number");
    }
    // Set after construction, as the constructor takes no index.
    record.mapIndex = *index;
    record.isUnlocked = fields[3] == "1";  // exactly "1": a trailing blank or carriage return reads false
    mapDatas.push_back(std::move(record));
  }
  return true;
}
