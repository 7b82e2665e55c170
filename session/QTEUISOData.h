#pragma once

#include <vector>

#include "engine/assets/CsvDataAsset.h"
#include "session/QTEUIData.h"

// A plea-dialogue table (one per language): one header line, 5 columns.
class QTEUISOData : public engine::CsvDataAsset {
 public:
  using engine::CsvDataAsset::CsvDataAsset;

  std::vector<QTEUIData> dataList_QTEUI;

  bool Import();
};
