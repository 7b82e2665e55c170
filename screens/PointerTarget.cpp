/*
 * Moves its object to the pointer's world position on frames with pointer movement or a press.
 */
#include "screens/PointerTarget.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

void PointerTarget::Update() {
  const engine::InputState& input = engine::InputSystem::Of(engine::Engine::Get());
  // A press counts by itself, since a touch can land somewhere new without moving.
  if (!input.pointerMoved() && !input.GetPointerDown()) return;
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  engine::Vector3 at = camera->ScreenToWorldPoint(input.pointerPosition());
  // Drops the depth the camera returned, keeping the object on the z = 0 plane.
  at.z = 0.0f;
  transform().SetPosition(at);
}
