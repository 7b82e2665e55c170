#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

// The calls game code makes on the running engine: make, destroy, keep and find objects.
namespace engine {

// Builds the prefab under `parent` (null: a root of the active scene) at a world position.
// Its components get Awake/OnEnable at once when the new object is active.
GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, GameObject* parent, Vector3 worldPosition);
// The prefab's tree, built but not attached anywhere (scene builders adopt it as a root).
std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab);
// A new empty object, a root of the active scene.
GameObject& CreateGameObject(std::string name);

// At the end of this frame, or after `delay` seconds of scaled time.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component);
// Moves the object's root to the persistent scene, which survives scene loads.
void DontDestroyOnLoad(GameObject& object);

// First active object with the tag (active scene first, then persistent objects).
GameObject* FindWithTag(const std::string& tag);
// First active object with that name.
GameObject* FindGameObject(const std::string& name);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* scene : Engine::Get().scenes().loadedScenes()) {
    scene->ForEachObject([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return;
      for (T* t : o.GetComponents<T>()) {
        if (includeInactive || t->enabled()) out.push_back(t);
      }
    });
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

inline int SendMessage(const std::string& objectName, const std::string& method,
                       const std::string& value = {}) {
  return Engine::Get().SendMessage(objectName, method, value);
}

}  // namespace engine
