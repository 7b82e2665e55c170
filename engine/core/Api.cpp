/*
 * Gives game code free functions that act on the current engine's scenes. A prefab is built as a
 * detached tree and joined to a parent or scene only when complete, so its components wake in a
 * finished tree. New roots go to the active scene, or to the persistent one when none is active.
 * The finders walk the loaded scenes and give null when nothing active matches.
 */
#include "engine/core/Api.h"

namespace engine {

namespace {

Scene& TargetScene() {
  Scene* scene = Engine::Get().scenes().activeScene();
  return scene != nullptr ? *scene : Engine::Get().scenes().persistentScene();
}

GameObject& Attach(std::unique_ptr<GameObject> root, GameObject* parent) {
  if (parent != nullptr) return parent->AdoptChild(std::move(root));
  return TargetScene().AdoptRoot(std::move(root));
}

}  // namespace

std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab) {
  auto root = GameObject::CreateDetached(prefab.name);
  if (prefab.build) prefab.build(*root);
  return root;
}

GameObject& Instantiate(const Prefab& prefab, GameObject* parent) {
  return Attach(BuildPrefab(prefab), parent);
}

GameObject& Instantiate(const Prefab& prefab, GameObject* parent, Vector3 worldPosition) {
  auto root = BuildPrefab(prefab);
  // Placed before it goes live, so Awake sees its final position.
  if (parent != nullptr) {
    // x and y go through the parent's inverse transform, but z is a plain offset: world z 5 under
    // a parent at z 2 gives local z 3.
    Vector2 local = parent->transform().InverseTransformPoint(worldPosition.xy());
    root->transform().SetLocalPosition(
        {local.x, local.y, worldPosition.z - parent->transform().position().z});
  } else {
    root->transform().SetLocalPosition(worldPosition);
  }
  return Attach(std::move(root), parent);
}

GameObject& CreateGameObject(std::string name) { return TargetScene().CreateRoot(std::move(name)); }

void Destroy(GameObject& object, float delay) { Engine::Get().Destroy(object, delay); }
void Destroy(Component& component) { Engine::Get().Destroy(component); }

void DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.root();
  Scene& persistent = Engine::Get().scenes().persistentScene();
  // The whole tree moves, even when the call names a child. A detached root, or one already
  // persistent, is left alone.
  if (root.scene() != nullptr && root.scene() != &persistent) root.scene()->MoveRoot(root, persistent);
}

GameObject* FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  for (Scene* scene : Engine::Get().scenes().loadedScenes()) {
    scene->ForEachObject([&](GameObject& o) {
      // The callback can't stop the walk, so the null check keeps the first match while the
      // remaining objects pass by.
      if (found == nullptr && o.tag == tag && o.activeInHierarchy()) found = &o;
    });
    if (found != nullptr) break;
  }
  return found;
}

GameObject* FindGameObject(const std::string& name) {
  GameObject* found = nullptr;
  for (Scene* scene : Engine::Get().scenes().loadedScenes()) {
    scene->ForEachObject([&](GameObject& o) {
      if (found == nullptr && o.name == name && o.activeInHierarchy()) found = &o;
    });
    if (found != nullptr) break;
  }
  return found;
}

}  // namespace engine
