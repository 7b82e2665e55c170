#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class PhysicsWorld;
class Scene;

// The 2D physics of an engine: one world per loaded scene (the scene kept across loads gets one
// too, when something in it has a body), stepped in the physics phase of the frame at a fixed
// step of scaled time. Scaled time accrues each frame; the worlds take as many whole steps as it
// holds (at most maxStepsPerFrame), so the target frame rate gives one step per frame, a time
// scale of 0.5 one step every other frame and a time scale of 0 none at all.
class Physics2DModule final : public EngineModule {
 public:
  explicit Physics2DModule(PhysicsSettings settings = {});
  ~Physics2DModule() override;

  // The current engine's physics, or null when it has none.
  static Physics2DModule* Find();

  const PhysicsSettings& settings() const { return settings_; }
  void SetGravity(Vector2 gravity);

  // The world of a scene, made when first needed.
  PhysicsWorld& WorldFor(Scene& scene);
  PhysicsWorld* WorldOf(const Scene& scene) const;
  // Worlds in the order their scenes were loaded.
  const std::vector<std::unique_ptr<PhysicsWorld>>& worlds() const { return worlds_; }

  // Which layers push each other: all pairs do until told otherwise. Overlap queries don't care.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool LayersCollide(int layerA, int layerB) const;

  // Runs one fixed step of every world now: code moved by transforms is picked up first and
  // transforms follow the bodies after. The frame loop does this as scaled time accrues.
  void StepNow();
  // Sends transforms moved by code to their bodies; queries call it so they see them.
  void PullTransforms();
  std::uint64_t stepCount() const { return stepCount_; }

  void OnPhysics(Engine& engine) override;
  void OnSceneCreated(Engine& engine, Scene& scene) override;
  void OnSceneUnloaded(Engine& engine, Scene& scene) override;

 private:
  void StepWorlds(int steps);

  PhysicsSettings settings_;
  std::vector<std::unique_ptr<PhysicsWorld>> worlds_;
  std::array<std::uint32_t, LayerMask::kMaxLayers> collisionMasks_{};
  double accumulator_ = 0.0;  // scaled seconds not yet simulated
  std::uint64_t stepCount_ = 0;
};

}  // namespace engine
