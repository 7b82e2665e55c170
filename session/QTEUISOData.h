#pragma once

#include <vector>

#include "session/CsvDataAsset.h"
#include "session/QTEUIData.h"

// A plea-dialogue table (one per language): one header line, 5 columns.
class QTEUISOData : public CsvDataAsset {
 public:
  using CsvDataAsset::CsvDataAsset;

  std::vector<QTEUIData> dataList_QTEUI;

  bool Import();
};
