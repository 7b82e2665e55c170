/*
 * Forwards static input queries to the InputState of the current engine, which is looked up again
 * on each call. Nothing is cached here, so a call needs a current engine that has an InputSystem.
 */
#include "engine/input/Input.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

bool Input::GetKeyDown(KeyCode key) { return InputSystem::Of(Engine::Get()).GetKeyDown(key); }
bool Input::GetKey(KeyCode key) { return InputSystem::Of(Engine::Get()).GetKey(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Of(Engine::Get()).GetKeyUp(key); }
bool Input::anyKeyDown() { return InputSystem::Of(Engine::Get()).anyKeyDown(); }
bool Input::GetPointerDown() { return InputSystem::Of(Engine::Get()).GetPointerDown(); }
bool Input::GetPointer() { return InputSystem::Of(Engine::Get()).GetPointer(); }
bool Input::GetPointerUp() { return InputSystem::Of(Engine::Get()).GetPointerUp(); }
Vector2 Input::pointerPosition() { return InputSystem::Of(Engine::Get()).pointerPosition(); }
Vector3 Input::pointerWorldPosition() {
  Camera* camera = Camera::main();
  // With no main camera the pixel position itself comes back as the point, so the result is then
  // in pixels, not world units.
  if (camera == nullptr) return Vector3(pointerPosition());
  return camera->ScreenToWorldPoint(pointerPosition());
}

}  // namespace engine
