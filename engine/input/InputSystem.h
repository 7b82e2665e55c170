#pragma once

#include "engine/core/EngineModule.h"
#include "engine/input/InputState.h"

namespace engine {

// Holds what the player did this frame. It is the engine's first module: its OnInput starts the
// frame's input (BeginFrame) before the devices and the script feed it.
class InputSystem final : public EngineModule {
 public:
  void OnInput(Engine&) override { state_.BeginFrame(); }

  InputState& state() { return state_; }

  // The input state of `engine`; the engine must have an InputSystem.
  static InputState& Of(Engine& engine);

 private:
  InputState state_;
};

}  // namespace engine
