/*
 * Holds a scene's root objects in an owning list and passes whole trees in and out of it. A tree
 * gets its scene pointer set throughout before it joins a list.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateRoot(std::string objectName) {
  auto object = GameObject::CreateDetached(std::move(objectName));
  return AdoptRoot(std::move(object));
}

GameObject& Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
  GameObject& ref = *root;
  ref.parent_ = nullptr;
  ref.SetSceneRecursive(this);
  roots_.push_back(std::move(root));
  // Comes after the push: hooks that MakeLive runs may look up this root or move it elsewhere. The
  // reference survives both, as it points to the object and not to a list slot.
  if (live_ && !ref.live()) Lifecycle::MakeLive(ref);
  return ref;
}

GameObject* Scene::FindRoot(const std::string& objectName) const {
  for (const auto& r : roots_) {
    if (r->name == objectName) return r.get();
  }
  return nullptr;
}

void Scene::MoveRoot(GameObject& root, Scene& target) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() != &root) continue;
    // Ownership leaves the slot first, or the erase would destroy the object. A root that isn't in
    // this scene is left alone.
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->SetSceneRecursive(&target);
    target.roots_.push_back(std::move(owned));
    return;
  }
}

namespace {
void Visit(GameObject& o, const std::function<void(GameObject&)>& visit) {
  visit(o);
  // Index walk: the visitor must not restructure the tree, but may read it freely.
  for (std::size_t i = 0; i < o.children().size(); ++i) Visit(*o.children()[i], visit);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) Visit(*roots_[i], visit);
}

}  // namespace engine
