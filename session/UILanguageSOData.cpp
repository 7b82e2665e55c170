/*
 * Loads the UI texts and looks them up by scene and component, scanning the rows in table order.
 */
#include "session/UILanguageSOData.h"

#include "engine/assets/CsvTableImport.h"

bool UILanguageSOData::Import() {
  return engine::CsvTableImport::Strict(csv(), 1, 4, dataList_UILanguage,
                                        [](engine::CsvRecordReader& r, UILanguageData& d) {
                                          d.Scene = r.Text(0);
                                          d.UIComponent = r.Text(1);
                                          d.CN = r.Text(2);
                                          d.JP = r.Text(3);
                                        });
}

const UILanguageData* UILanguageSOData::Find(const std::string& scene, const std::string& uiComponent) const {
  for (const auto& row : dataList_UILanguage) {
    // The pointer leads into the vector itself, so it must not be kept across another Import,
    // which rebuilds the list. With duplicate keys the earlier row wins.
    if (row.Scene == scene && row.UIComponent == uiComponent) return &row;
  }
  return nullptr;
}
