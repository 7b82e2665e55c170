/*
 * Each late update compares the current language with the one last applied, and rewrites the
 * labels only when they differ.
 */
#include "screens/LanguageTexts.h"

#include "engine/ui/Text.h"
#include "session/DataManager.h"
#include "session/UILanguageSOData.h"

namespace {

bool IsCN() {
  DataManager* data = DataManager::Instance();
  return data == nullptr || data->IsCNLanguage;
}

}  // namespace

void LanguageTexts::LateUpdate() {
  if (IsCN() != shownCN_) Apply();
}

void LanguageTexts::Apply() {
  shownCN_ = IsCN();
  if (sodata == nullptr) return;
  for (Entry& entry : labels) {
    const UILanguageData* row = sodata->Find(entry.scene, entry.uiComponent);
    // A label whose row is not found keeps its text.
    if (entry.label && row != nullptr) entry.label->text = shownCN_ ? row->CN : row->JP;
  }
}
