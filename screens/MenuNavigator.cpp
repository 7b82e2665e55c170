#include "screens/MenuNavigator.h"

#include <string_view>

#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "persistence/AudioSystemManager.h"
#include "publisher/ADSS.h"
#include "publisher/AdMore.h"
#include "session/DataManager.h"

namespace {

void Click() {
  DataManager* data = DataManager::Instance();
  if (data != nullptr && data->AudioSystemManager != nullptr)
    data->AudioSystemManager->PlaySFX("SFX_UI", "SFX_按钮通用");
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// A press of a close button as a finger's would be: nothing while it is hidden or greyed out.
void Press(engine::Button* button) {
  if (button != nullptr && button->gameObject().activeInHierarchy() && button->IsInteractable())
    button->onClick.Invoke();
}

}  // namespace

void MenuNavigator::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::GamepadB)) {
    Back();
  }
}

void MenuNavigator::Back() {
  if (CloseExtra()) return;
  for (const Panel& p : panels) {
    if (!p.panel || !p.panel->activeInHierarchy()) continue;
    if (p.close) {
      Press(p.close.get());
    } else {
      Close(p.panel);
    }
    return;
  }
  if (Shown(levelPanel)) {
    OpenStartPage();
    return;
  }
  Open(quitQuestion);
}

bool MenuNavigator::CloseExtra() const {
  auto* more = engine::FindObjectOfType<AdMore>();
  if (more == nullptr) return false;
  for (const Extra& extra : extras) {
    engine::GameObject* screen = more->gameObject().FindChild(extra.screen);
    if (screen == nullptr || !screen->activeInHierarchy()) continue;
    engine::GameObject* closer = extra.close.empty() ? screen : screen->FindChild(extra.close);
    // A screen whose button is away (a wheel still turning) stays, and so does all behind it.
    Press(closer != nullptr ? closer->GetComponent<engine::Button>() : nullptr);
    return true;
  }
  return false;
}

void MenuNavigator::OpenLevelList() {
  if (startPage) startPage->SetActive(false);
  if (levelPanel) levelPanel->SetActive(true);
  Click();
}

void MenuNavigator::OpenStartPage() {
  if (levelPanel) levelPanel->SetActive(false);
  if (startPage) startPage->SetActive(true);
  Click();
}

void MenuNavigator::Open(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return;
  panel->SetActive(true);
  Click();
}

void MenuNavigator::Close(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return;
  panel->SetActive(false);
  Click();
}

void MenuNavigator::Quit() {
  // On a phone the publisher's host owns leaving the app (its exit dialog); elsewhere the game ends.
  if (std::string_view(engine::HostBridge::Current().kind()) == "jni") {
    ADSS::Ins()->GameExit();
    return;
  }
  engine::Engine::Get().RequestQuit();
}

void MenuNavigator::Inspect(engine::Inspector& inspector) const {
  std::string page = Shown(levelPanel) ? "LevelPanel" : "Button";
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    if (it->panel && it->panel->activeInHierarchy()) page = it->panel->name;
  }
  // The top-most panel wins: the loop runs bottom-up.
  inspector("page", page);
}
