#pragma once

#include <string>
#include <vector>

#include "food/Refresh_Data.h"

// The pieces per side-dish kind, authored in "Refresh_Table.csv" (two header lines, then
// `type,Eat_Count` rows in the game's CSV dialect).
class Refresh_Table {
 public:
  std::vector<Refresh_Data> refresh_List;

  // The first row of that kind, or null.
  const Refresh_Data* Find(refresh_type type) const;

  // Reads the table; a missing file or a bad row is an error in the log naming file and line,
  // and the rows read before it stay. Returns false on any error.
  bool Import(const std::string& filePath);

  // The table shipped with the game (data/Refresh_Table.csv), read once.
  static const Refresh_Table& Shipped();
};
