/*
 * Polls two keys each frame and flips whatever state the target reports, so no toggle is stored
 * here that could drift from it.
 */
#include "screens/WindowControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "screens/ConsoleToScreen.h"

void WindowControls::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F11)) {
    // Without this module the key does nothing.
    if (auto* platform = engine::Engine::Get().GetModule<engine::SdlPlatform>()) {
      platform->SetFullscreen(!platform->fullscreen());
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::F12)) {
    if (auto* console = gameObject().GetComponent<ConsoleToScreen>())
      console->SetEnabled(!console->enabled());
  }
}
