#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;

// A subsystem plugged into the frame loop (renderer, audio, physics, tweens, script...). Each
// hook runs at its fixed place in the frame; see Engine::Step.
class EngineModule {
 public:
  virtual ~EngineModule() = default;

  virtual void OnInput(Engine&) {}        // 1. feed the input state (devices, script)
  virtual void OnEvents(Engine&) {}       // 1b. after every OnInput: turn input into UI events
  virtual void OnAnimate(Engine&) {}      // 6. tweens, animators
  virtual void OnPhysics(Engine&) {}      // 7. physics steps
  virtual void OnLateAnimate(Engine&) {}  // 8. after LateUpdate: skeleton poses, constraints
  virtual void OnDraw(Engine&) {}         // 9. draw and present
  virtual void OnFrameEnd(Engine&) {}     // 10. after destroys and scene loads
  // A scene was made and is about to be built; its objects are not live yet.
  virtual void OnSceneCreated(Engine&, Scene&) {}
  // The scene's objects have all been activated.
  virtual void OnSceneActivated(Engine&, Scene&) {}
  // The scene is about to be unloaded; its objects still exist.
  virtual void OnSceneUnloading(Engine&, Scene&) {}
  // The scene's objects are gone; the Scene object is freed right after.
  virtual void OnSceneUnloaded(Engine&, Scene&) {}
  // Which of this module's registries components of this one's type belong to, as bits the
  // module chooses; 0 when it keeps none of them. The engine asks once per component type (debug
  // builds ask again at every enable and stop on a different answer), so the answer must depend
  // on the component's type alone.
  virtual std::uint32_t RegistriesFor(const Component&) const { return 0; }
  // A component of a type this module keeps (a nonzero RegistriesFor, passed as `registries`)
  // became active and enabled (right before its OnEnable), or stopped being so (right before its
  // OnDisable). Modules keep their registries of what they serve with these, so that no frame
  // walks the scene looking for components; modules that keep none are not called.
  virtual void OnComponentEnabled(Engine&, Component&, std::uint32_t /*registries*/) {}
  virtual void OnComponentDisabled(Engine&, Component&, std::uint32_t /*registries*/) {}
  // Adds this module's part to an automation dump.
  virtual void ContributeDump(Engine&, nlohmann::ordered_json&) {}
  // Adds this module's part to one object's entry of a dump (a UI object's rectangle, ...).
  virtual void ContributeObjectDump(Engine&, const GameObject&, nlohmann::ordered_json&) {}
};

}  // namespace engine
