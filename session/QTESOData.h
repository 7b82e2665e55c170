#pragma once

#include <vector>

#include "engine/assets/CsvDataAsset.h"
#include "session/QTEData.h"

// The QTE table: one header line, 7 columns.
class QTESOData : public engine::CsvDataAsset {
 public:
  using engine::CsvDataAsset::CsvDataAsset;

  std::vector<QTEData> dataList_QTE;

  bool Import();
};
