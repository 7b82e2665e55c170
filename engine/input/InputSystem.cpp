/*
 * Finds an engine's InputSystem module and returns its state by reference, so readers and feeders
 * share one object.
 */
#include "engine/input/InputSystem.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

InputState& InputSystem::Of(Engine& engine) {
  auto* system = engine.GetModule<InputSystem>();
  assert(system != nullptr && "the engine has no InputSystem (build it with BuildEngine)");
  return system->state();
}

}  // namespace engine
