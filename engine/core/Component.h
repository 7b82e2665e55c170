#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct ComponentListeners;
class GameObject;
class Transform;
class Inspector;
class Task;

// Behaviour attached to a GameObject. The engine calls the hooks:
// - Awake: once, the first time the object is active in the hierarchy (also when the
//   component itself is disabled).
// - OnEnable / OnDisable: on every change of "active and enabled", including an ancestor's
//   activation change.
// - Start: once, before the first Update, in the frame after the component was first enabled
//   (so after every object that was active at scene load has had its Awake).
// - Update / LateUpdate: every frame while active and enabled.
// - OnDestroy: when the object or the component is destroyed, if Awake ran.
class Component : public Object {
 public:
  using Method = std::function<void(const std::string&)>;

  Component() = default;
  ~Component() override;

  // Debug builds stop on a component that has been destroyed or was never added to an object.
  GameObject& gameObject() const {
    AssertAlive();
    assert(gameObject_ != nullptr && "a component that is on no game object (made outside AddComponent?)");
    return *gameObject_;
  }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a coroutine owned by this component. It runs at once up to its first wait, keeps
  // running while the object is hidden, and is destroyed with the component.
  void StartTask(Task task);
  // Starts a frame-stepped routine: like a task, but stopped when the object is deactivated.
  void StartCoroutine(Task task);
  void StopAllCoroutines();

  // Named entry points: SendMessage and Invoke reach a component through the names it registered.
  void RegisterMethod(std::string name, Method method);
  void RegisterMethod(std::string name, std::function<void()> method);
  const Method* FindMethod(std::string_view name) const;

  // Calls a registered method after `delay` seconds of scaled time (and then every `rate`
  // seconds for InvokeRepeating). An unknown name is reported in the log.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  // Lists fields for dumps; override in components with state worth seeing.
  virtual void Inspect(Inspector& inspector) const;
  // Readable type name ("PlayerController"), taken from the dynamic type.
  std::string TypeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Lifecycle;
  friend class TaskScheduler;
  friend class InvokeScheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  // Lifecycle bookkeeping, owned by the engine.
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable ran and OnDisable has not
  bool startQueued_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool ownedTasks_ = false;  // a task or coroutine was started with it as owner
  bool invoked_ = false;     // an Invoke was scheduled for it
  std::size_t registryIndex_ = static_cast<std::size_t>(-1);
  const ComponentListeners* listeners_ = nullptr;  // the modules told of its enabling
  std::vector<std::pair<std::string, Method>> methods_;
};

}  // namespace engine
