#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// The menu's way back: Esc (Android's back arrives as Esc) or a game pad's B closes the top-most
// open panel, else goes from the level list back to the start page, else asks before quitting.
// The panels' own close buttons call the same operations.
class MenuNavigator : public engine::Component {
 public:
  // Panels over the pages, top-most first (the quit question, then the others).
  std::vector<engine::Ref<engine::GameObject>> panels;
  engine::Ref<engine::GameObject> startPage;
  engine::Ref<engine::GameObject> levelPanel;
  engine::Ref<engine::GameObject> quitQuestion;

  void Update() override;

  // One step back, as the back key does.
  void Back();
  void OpenLevelList();
  void OpenStartPage();
  void Open(const engine::Ref<engine::GameObject>& panel);
  void Close(const engine::Ref<engine::GameObject>& panel);
  // The answer "yes" to the quit question.
  void Quit();

  void Inspect(engine::Inspector& inspector) const override;
};
