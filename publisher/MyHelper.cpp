/*
 * Stateless helpers that search the object tree, name the object under the pointer and turn a
 * transform in the plane.
 */
#include "publisher/MyHelper.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"

engine::GameObject* MyHelper::FindChild(engine::GameObject& trans, std::string_view goName) {
  // Tried first at each level, so a direct child wins over a deeper match under an earlier
  // sibling.
  if (engine::GameObject* direct = trans.FindChild(goName)) return direct;
  for (const auto& child : trans.children()) {
    if (child->name == goName) return child.get();
    if (engine::GameObject* deeper = FindChild(*child, goName)) return deeper;
  }
  return nullptr;
}

std::string MyHelper::EventSystemCurrentObj() {
  auto* events = engine::Engine::Get().GetModule<engine::EventSystem>();
  if (events == nullptr) return "";
  // A press takes precedence over a hover.
  if (engine::GameObject* pressed = events->pressed()) return pressed->name;
  if (engine::GameObject* hovered = events->hovered()) return hovered->name;
  return "";
}

void MyHelper::LookAtTarget(engine::Vector3 target, engine::Transform& trans, float rotationSpeed) {
  // A zero vector has no direction; atan2 would give 0 and turn the object toward that angle.
  if (target.x == 0.0f && target.y == 0.0f && target.z == 0.0f) return;
  // In the plane: "looking along" a direction is a z rotation toward its angle.
  float wanted = std::atan2(target.y, target.x) * 180.0f / 3.14159265f;
  float current = trans.localRotation();
  // Picks the shorter way round: from -170 to 170 the difference 340 becomes -20.
  float delta = std::remainder(wanted - current, 360.0f);
  // The clamp stops a long frame from overshooting; 0.02 s at speed 5 covers a tenth of the
  // remaining angle.
  float t = std::clamp(engine::Time::deltaTime() * rotationSpeed, 0.0f, 1.0f);
  trans.SetLocalRotation(current + delta * t);
}
