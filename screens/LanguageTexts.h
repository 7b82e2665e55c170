#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class UILanguageSOData;

// Labels of a screen that no manager fills (a question, its answers): each shows its row of
// the menu texts in the game's language, and follows a language switch.
class LanguageTexts : public engine::Component {
 public:
  struct Entry {
    engine::Ref<engine::Text> label;
    std::string uiComponent;       // key of the row
    std::string scene = "主界面";  // its scene key
  };

  const UILanguageSOData* sodata = nullptr;
  std::vector<Entry> labels;

  void OnEnable() override { Apply(); }
  void LateUpdate() override;

 private:
  void Apply();
  bool shownCN_ = true;
};
