/*
 * Holds the scene tree together: a parent's child list, or the scene's root list for a root, owns
 * each attached object, while parent_ and scene_ are plain back pointers kept in step with it.
 * SetParent takes the owning pointer out through Release and pushes it into the new list. Whether
 * an object is active is worked out by walking up its parents, so the methods that can change it
 * compare the answer before and after, and call Lifecycle only for a live object whose answer
 * flipped.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() {
  // Children first, then own components, newest first.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

RectTransform& GameObject::AddRectTransform() {
  if (!rect_) rect_ = std::make_unique<RectTransform>();
  return *rect_;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

bool GameObject::beingDestroyed() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o->beingDestroyed_) return true;
  }
  return false;
}

void GameObject::SetActive(bool active) {
  AssertAlive();
  if (activeSelf_ == active) return;
  // Under an inactive parent the answer is false both before and after the flag changes, so no
  // hook runs here.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (!live_ || was == now) return;
  if (now) {
    Lifecycle::Activate(*this);
  } else {
    Lifecycle::Deactivate(*this);
  }
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return *o;
}

int GameObject::siblingIndex() const {
  // With neither parent nor scene the search falls back to the object's own children, which never
  // contain it, so the result is 0.
  const auto& list =
      parent_ != nullptr ? parent_->children_ : (scene_ != nullptr ? scene_->roots_ : children_);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = parent_ != nullptr ? &parent_->children_ : (scene_ != nullptr ? &scene_->roots_ : nullptr);
  if (list == nullptr) return;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  // The owning pointer is moved out first; erasing the entry while it still held this object would
  // delete it in the middle of the call.
  auto self = std::move(*it);
  list->erase(it);
  // The range is taken after the removal, so with four siblings the list holds three: index 9
  // becomes 3 (last) and -1 becomes 0 (first).
  auto pos = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(pos), std::move(self));
  transform_.version_++;
  Transform::changeCount_++;
}

GameObject& GameObject::CreateChild(std::string childName) {
  return AdoptChild(CreateDetached(std::move(childName)));
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  // Parent, scene and list entry are all set before MakeLive, so hooks it runs find the object
  // already in its place.
  ref.parent_ = this;
  ref.SetSceneRecursive(scene_);
  children_.push_back(std::move(child));
  if (live_ && !ref.live_) Lifecycle::MakeLive(ref);
  return ref;
}

// Hands ownership to the caller, and the object dies if the result is dropped. Null means no list
// owned it. scene_ keeps its old value.
std::unique_ptr<GameObject> GameObject::Release() {
  auto* list = parent_ != nullptr ? &parent_->children_ : (scene_ != nullptr ? &scene_->roots_ : nullptr);
  if (list == nullptr) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end()) return nullptr;
  auto self = std::move(*it);
  list->erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read while the old parent chain is still linked, since Release clears parent_.
  Vector3 worldPos = transform_.position();
  float worldRot = transform_.rotation();
  bool was = activeInHierarchy();
  Scene* targetScene = newParent != nullptr ? newParent->scene_ : scene_;
  auto self = Release();
  if (!self) return;
  if (newParent != nullptr) {
    parent_ = newParent;
    SetSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else if (targetScene != nullptr) {
    SetSceneRecursive(targetScene);
    targetScene->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  // Raised even when the pose is not rewritten, because the new parent alone can change the world
  // pose.
  transform_.version_++;
  Transform::changeCount_++;
  if (!live_) return;
  bool now = activeInHierarchy();
  if (was && !now) Lifecycle::Deactivate(*this);
  if (!was && now) Lifecycle::Activate(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  Transform::changeCount_++;  // a body may have to move to another world
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Follows the first child with each name and never backtracks: if two children are called "A" and
// only the second has "B", "A/B" gives null. An empty path returns this object, and "A/" returns
// the same as "A".
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : current->children_) {
      if (c->name == part) {
        next = c.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  if (parent_ == nullptr) return name;
  return parent_->Path() + "/" + name;
}

// Strips names from the end while climbing: for "Root/Child", Child leaves "Root/", the slash
// goes, and Root leaves nothing, which is a match. Text left over at the root means the path is
// longer, so false.
bool GameObject::HasPath(std::string_view path) const {
  for (const GameObject* o = this;; o = o->parent_) {
    if (!path.ends_with(o->name)) return false;
    path.remove_suffix(o->name.size());
    if (o->parent_ == nullptr) return path.empty();
    if (!path.ends_with('/')) return false;
    path.remove_suffix(1);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  // Registration comes before AwakeAdded, and is skipped when there is no current engine.
  if (Engine* engine = Engine::TryGet()) engine->RegisterComponent(ref);
  if (live_ && activeInHierarchy()) Lifecycle::AwakeAdded(ref);
}

}  // namespace engine
