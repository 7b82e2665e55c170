/*
 * Runs component hooks over an object tree and records progress in each component's awoken_,
 * enabledState_ and destroyed_ flags. A flag is changed before its hook is called, so a hook that
 * leads back here does not run itself a second time. Walks take an object's components first and
 * its children after. Destroying an object goes through Deactivate, then RunOnDestroy, then the
 * release of the tree, so OnDisable comes before OnDestroy.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The Ref is tested first because a hook may have freed the object, which then cannot be asked
// whether it is active.
bool StillActive(const Ref<GameObject>& guard) {
  GameObject* o = guard.get();
  return o != nullptr && o->activeInHierarchy();
}

}  // namespace

void Lifecycle::MarkLive(GameObject& o) {
  o.live_ = true;
  for (auto& c : o.children_) MarkLive(*c);
}

void Lifecycle::MakeLive(GameObject& root) {
  MarkLive(root);
  if (root.activeInHierarchy()) Activate(root);
}

void Lifecycle::Activate(GameObject& object) {
  Ref<GameObject> guard(object);
  Engine& engine = Engine::Get();
  // Indexes and reads size() anew each round, since a hook may add components and so move the
  // vector's storage.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
      if (!StillActive(guard)) return;
    }
    if (c.enabled_ && !c.enabledState_) {
      c.enabledState_ = true;
      engine.NotifyEnabled(c);
      c.OnEnable();
      engine.QueueStart(c);
      if (!StillActive(guard)) return;
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.activeSelf_ && child.live_) Activate(child);
    if (!StillActive(guard)) return;
  }
}

void Lifecycle::Deactivate(GameObject& object) {
  Engine& engine = Engine::Get();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    engine.tasks().CancelOwner(c, true);
    if (c.enabledState_) {
      c.enabledState_ = false;
      engine.NotifyDisabled(c);
      c.OnDisable();
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.activeSelf_) Deactivate(child);
  }
}

void Lifecycle::Enable(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Asked after Awake, which may itself have switched the component or its object off.
  if (c.enabled_ && !c.enabledState_ && c.isActiveAndEnabled()) {
    c.enabledState_ = true;
    Engine& engine = Engine::Get();
    engine.NotifyEnabled(c);
    c.OnEnable();
    engine.QueueStart(c);
  }
}

void Lifecycle::Disable(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  Engine::Get().NotifyDisabled(c);
  c.OnDisable();
}

void Lifecycle::AwakeAdded(Component& c) { Enable(c); }

void Lifecycle::Retire(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  Engine& engine = Engine::Get();
  engine.tasks().CancelOwner(c);
  engine.invokes().Cancel(c);
  // OnDestroy pairs with Awake: a component that never woke gets neither.
  if (c.awoken_) c.OnDestroy();
  engine.UnregisterComponent(c);
}

void Lifecycle::RunOnDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) Retire(*object.components_[i]);
  for (std::size_t i = 0; i < object.children_.size(); ++i) RunOnDestroy(*object.children_[i]);
}

void Lifecycle::DestroyNow(GameObject& object) {
  object.destroyPending_ = true;
  object.beingDestroyed_ = true;
  if (object.live_ && object.activeInHierarchy()) Deactivate(object);
  RunOnDestroy(object);
  // Ownership passes to `owned`, and the reset ends it, so `object` must not be used afterwards.
  auto owned = object.Release();
  owned.reset();
}

void Lifecycle::DestroyNow(Component& c) {
  Disable(c);
  Retire(c);
  GameObject& owner = *c.gameObject_;
  auto& list = owner.components_;
  // Searched only once the hooks have run, as they may have changed the list.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

}  // namespace engine
