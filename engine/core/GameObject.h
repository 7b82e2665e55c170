#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene tree: name, tag, active flag, transform, ordered children and components.
// It owns its components and children. Debug builds stop when the component accessors or the
// transform are used on an object that has been destroyed. Hooks run only once the object is "live", that is
// part of a loaded scene; a tree being built (scene builder, prefab) stays quiet until it is attached.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // A tree not yet in any scene; attach it with Scene::AdoptRoot or SetParent.
  static std::unique_ptr<GameObject> CreateDetached(std::string name);

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() {
    AssertAlive();
    return transform_;
  }
  const Transform& transform() const {
    AssertAlive();
    return transform_;
  }
  // UI layout; present on objects built as UI elements.
  RectTransform* rectTransform() { return rect_.get(); }
  const RectTransform* rectTransform() const { return rect_.get(); }
  RectTransform& AddRectTransform();

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool live() const { return live_; }
  // True while this object, or one it is under, is being destroyed: its components' OnDisable
  // and OnDestroy are running, and everything on it goes with it.
  bool beingDestroyed() const;
  bool CompareTag(std::string_view t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  GameObject& root();
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  // Makes a new child at the end of the child list; live if this object is.
  GameObject& CreateChild(std::string childName);
  // Moves this object under `newParent` (null: a root of its scene), at the end of its children.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Attaches a detached tree as the last child.
  GameObject& AdoptChild(std::unique_ptr<GameObject> child);

  // Child by name or by path "A/B/C" (inactive children included); null if none.
  GameObject* FindChild(std::string_view path) const;
  // "Root/Child/Grandchild".
  std::string Path() const;
  // Path() == path, found without building the path.
  bool HasPath(std::string_view path) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    AssertAlive();
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    AssertAlive();
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    AssertAlive();
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Lifecycle;
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> Release();
  void SetSceneRecursive(Scene* scene);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  Transform transform_{*this};
  std::unique_ptr<RectTransform> rect_;
  bool activeSelf_ = true;
  bool live_ = false;
  bool destroyPending_ = false;
  bool beingDestroyed_ = false;  // its destruction has begun (set by the lifecycle)
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
