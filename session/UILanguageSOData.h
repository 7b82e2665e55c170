#pragma once

#include <string>
#include <vector>

#include "engine/assets/CsvDataAsset.h"
#include "session/UILanguageData.h"

// The UI-text table: one header line, 4 columns.
class UILanguageSOData : public engine::CsvDataAsset {
 public:
  using engine::CsvDataAsset::CsvDataAsset;

  std::vector<UILanguageData> dataList_UILanguage;

  bool Import();
  // First row with that scene key and component key (exact comparison), or null.
  const UILanguageData* Find(const std::string& scene, const std::string& uiComponent) const;
};
