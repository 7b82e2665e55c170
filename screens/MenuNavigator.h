#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The menu's way back: Esc (Android's back arrives as Esc) or a game pad's B closes the top-most
// open screen as its close button would (the extras over the menu first, then the menu's own
// panels), else goes from the level list back to the start page, else asks before quitting.
// The panels' own close buttons call the same operations.
class MenuNavigator : public engine::Component {
 public:
  // A panel over the pages and the button that closes it (none: the back key just hides it).
  struct Panel {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> close;
  };
  // A screen of the extras (paths under the extras' root, which outlives the menu), with the path
  // of its closing button under the screen ("": the screen is that button itself).
  struct Extra {
    std::string screen;
    std::string close;
  };

  // Top-most first (the privacy note, the quit question, then the others).
  std::vector<Panel> panels;
  std::vector<Extra> extras;  // top-most first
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

 private:
  // Closes the top-most open screen of the extras; false when none is open.
  bool CloseExtra() const;
};
