/*
 * Loads side-dish rows from a CSV file and looks them up by kind, with one shared table built on
 * first use.
 */
#include "food/Refresh_Table.h"

#include "engine/assets/CsvTableImport.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "session/GameTables.h"

const Refresh_Data* Refresh_Table::Find(refresh_type type) const {
  for (const Refresh_Data& row : refresh_List) {
    // Points into refresh_List, so it holds only until that vector changes.
    if (row.type == type) return &row;
  }
  return nullptr;
}

bool Refresh_Table::Import(const std::string& filePath) {
  auto csv = engine::TextAsset::Load(filePath);
  if (!csv) {
    engine::LogError("the side-dish table " + filePath + " could not be read");
    return false;
  }
  return engine::CsvTableImport::Strict(&*csv, 2, 2, refresh_List,
                                        [](engine::CsvRecordReader& r, Refresh_Data& row) {
                                          // The kind is written as a name and matched against
                                          // kRefreshTypeNames.
                                          row.type = r.Member<refresh_type>(0, "type", kRefreshTypeNames);
                                          row.Eat_Count = r.Int(1, "Eat_Count");
                                        });
}

const Refresh_Table& Refresh_Table::Shipped() {
  // A function-local static: the file is read on the first call, and later calls return the same
  // table.
  static const Refresh_Table table = [] {
    Refresh_Table t;
    t.Import(GameTables::DefaultDataDir() + "/Refresh_Table.csv");
    return t;
  }();
  return table;
}
