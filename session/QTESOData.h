#pragma once

#include <vector>

#include "session/CsvDataAsset.h"
#include "session/QTEData.h"

// The QTE table: one header line, 7 columns.
class QTESOData : public CsvDataAsset {
 public:
  using CsvDataAsset::CsvDataAsset;

  std::vector<QTEData> dataList_QTE;

  bool Import();
};
