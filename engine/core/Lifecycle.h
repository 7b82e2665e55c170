#pragma once

namespace engine {

class Component;
class GameObject;

// The rules by which the engine calls component hooks when objects appear, change activation or
// go away. Hooks run in tree order; a hook may change the tree, so every walk re-checks state.
class Lifecycle {
 public:
  // Marks a tree live (part of a loaded scene) and, where active, runs Awake/OnEnable.
  static void MakeLive(GameObject& root);
  // The tree became active in the hierarchy: Awake where not yet run, then OnEnable.
  static void Activate(GameObject& object);
  // The tree became inactive in the hierarchy: OnDisable; frame-stepped routines stop.
  static void Deactivate(GameObject& object);
  // A component's own enabled flag changed on a live, active object.
  static void Enable(Component& component);
  static void Disable(Component& component);
  // Awake (and OnEnable if enabled) of a component added to a live, active object.
  static void AwakeAdded(Component& component);
  // Destroys now: OnDisable where enabled, OnDestroy where awake, then frees the tree.
  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& component);

 private:
  static void MarkLive(GameObject& object);
  static void RunOnDestroy(GameObject& object);
  static void Retire(Component& component);
};

}  // namespace engine
