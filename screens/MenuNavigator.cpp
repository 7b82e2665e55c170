#include "screens/MenuNavigator.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"
#include "persistence/AudioSystemManager.h"
#include "publisher/ADSS.h"
#include "session/DataManager.h"

namespace {

void Click() {
  DataManager* data = DataManager::Instance();
  if (data != nullptr && data->AudioSystemManager != nullptr)
    data->AudioSystemManager->PlaySFX("SFX_UI", "SFX_按钮通用");
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

void MenuNavigator::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::GamepadB)) {
    Back();
  }
}

void MenuNavigator::Back() {
  for (const auto& panel : panels) {
    if (Shown(panel)) {
      Close(panel);
      return;
    }
  }
  if (Shown(levelPanel)) {
    OpenStartPage();
    return;
  }
  Open(quitQuestion);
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
    if (Shown(*it)) page = (*it)->name;
  }
  // The top-most panel wins: the loop runs bottom-up.
  inspector("page", page);
}
