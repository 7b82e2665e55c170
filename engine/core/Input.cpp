/*
 * Answers static input queries by looking up the current engine on each call, so no state is kept
 * here. Pointer positions start in screen coordinates and are converted on request, by the screen
 * for the canvas and by the main camera for the world.
 */
#include "engine/core/Input.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

namespace engine {

bool Input::GetKeyDown(KeyCode key) { return Engine::Get().input().GetKeyDown(key); }
bool Input::GetKey(KeyCode key) { return Engine::Get().input().GetKey(key); }
bool Input::GetKeyUp(KeyCode key) { return Engine::Get().input().GetKeyUp(key); }
bool Input::anyKeyDown() { return Engine::Get().input().anyKeyDown(); }
bool Input::GetPointerDown() { return Engine::Get().input().GetPointerDown(); }
bool Input::GetPointer() { return Engine::Get().input().GetPointer(); }
bool Input::GetPointerUp() { return Engine::Get().input().GetPointerUp(); }
Vector2 Input::pointerPosition() { return Engine::Get().input().pointerPosition(); }
Vector2 Input::pointerCanvasPosition() { return Engine::Get().screen().ScreenToCanvas(pointerPosition()); }
Vector3 Input::pointerWorldPosition() {
  Camera* camera = Camera::main();
  // Without a main camera the screen coordinates come back unconverted.
  if (camera == nullptr) return Vector3(pointerPosition());
  return camera->ScreenToWorldPoint(pointerPosition());
}

}  // namespace engine
