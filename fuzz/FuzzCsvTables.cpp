// The CSV tables: every table type imports the same bytes; the dialect's number readers take
// each field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/CsvDialect.h"
#include "engine/assets/TextAsset.h"
#include "persistence/SOData_AudioData.h"
#include "persistence/SOData_MapData.h"
#include "session/PlayerSOData.h"
#include "session/QTESOData.h"
#include "session/QTEUISOData.h"
#include "session/UILanguageSOData.h"

// Each call builds its own table, so no import sees rows left by an earlier one. The imported rows
// are dropped: what counts is that reading them ends without a crash or an escaping exception.
template <class Table>
void Import(const std::string& text) {
  Table table{engine::TextAsset{"fuzz.csv", text}};
  table.Import();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Import<PlayerSOData>(text);
  Import<QTESOData>(text);
  Import<QTEUISOData>(text);
  Import<UILanguageSOData>(text);
  Import<SOData_MapData>(text);
  Import<SOData_AudioData>(text);
  for (std::string_view line : engine::CsvDialect::Lines(text)) {
    for (std::string_view field : engine::CsvDialect::Fields(line)) {
      // Each field goes to both readers whatever it holds, so text such as "abc" reaches them as
      // well as digits.
      engine::CsvDialect::ParseInt(field);
      engine::CsvDialect::ParseFloat(field);
    }
  }
  return 0;
}
