#pragma once

#include <string>
#include <string_view>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

// Small helpers of the publisher layer: the find-or-create rule for its single instances, and
// child look-ups by name.
class MyHelper {
 public:
  // The first active T in the loaded scenes; without one, a new object named `name` (the class's
  // name) that survives scene loads, carrying a new T. Looked up again on every call.
  template <class T>
  static T* Create(const char* name) {
    if (T* found = engine::FindObjectOfType<T>()) return found;
    engine::GameObject& object = engine::CreateGameObject(name);
    T& made = object.AddComponent<T>();
    engine::DontDestroyOnLoad(object);
    return &made;
  }

  // The child or path `goName` under `trans`; else the first match of a depth-first search
  // through the children in order; null when nothing matches.
  static engine::GameObject* FindChild(engine::GameObject& trans, std::string_view goName);
  template <class T>
  static T* FindChild(engine::GameObject& trans, std::string_view childName) {
    engine::GameObject* child = FindChild(trans, childName);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
  }
  // The name of the UI object under the pointer's press (or hover), or "" when there is none.
  static std::string EventSystemCurrentObj();
  // Turns `trans` toward the direction `target` by the factor frame time × rotationSpeed.
  static void LookAtTarget(engine::Vector3 target, engine::Transform& trans, float rotationSpeed);
};
