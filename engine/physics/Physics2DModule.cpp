/*
 * Owns one PhysicsWorld per scene and drives them together. OnPhysics turns scaled frame time into
 * a number of fixed steps, and StepWorlds runs them between one pull of transforms into the bodies
 * and one push back out. The layer matrix is kept here and read by each world's contact filter.
 * When a scene unloads, components that still have bodies in its world are released and attached
 * again elsewhere.
 */
#include "engine/physics/Physics2DModule.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Float frame times summed up drift; a step that is due to within this is taken.
constexpr double kStepTolerance = 1e-6;

PhysicsSettings Checked(PhysicsSettings s) {
  PhysicsSettings d;
  // The negated test also catches NaN. The scale below gets the same treatment, since
  // PushTransforms divides by it.
  if (!(s.fixedTimeStep > 0.0f)) {
    LogError("Physics: the fixed time step must be larger than 0; using 1/60 s");
    s.fixedTimeStep = d.fixedTimeStep;
  }
  if (!(s.physicsScale > 0.0f)) {
    LogError("Physics: the physics scale must be larger than 0; using " + std::to_string(d.physicsScale));
    s.physicsScale = d.physicsScale;
  }
  s.maxStepsPerFrame = std::max(1, s.maxStepsPerFrame);
  s.velocityIterations = std::max(1, s.velocityIterations);
  s.positionIterations = std::max(1, s.positionIterations);
  return s;
}

}  // namespace

Physics2DModule::Physics2DModule(PhysicsSettings settings) : settings_(Checked(settings)) {
  collisionMasks_.fill(LayerMask::kEverything);
}

// Worlds and their contact filters refer back to this module, so they are destroyed while its
// other members still exist.
Physics2DModule::~Physics2DModule() { worlds_.clear(); }

Physics2DModule* Physics2DModule::Find() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->GetModule<Physics2DModule>() : nullptr;
}

void Physics2DModule::SetGravity(Vector2 gravity) {
  settings_.gravity = gravity;
  for (auto& w : worlds_) w->SetGravity(gravity);
}

PhysicsWorld& Physics2DModule::WorldFor(Scene& scene) {
  if (PhysicsWorld* w = WorldOf(scene)) return *w;
  // Worlds are held by pointer, so references handed out earlier stay valid when the vector grows.
  worlds_.push_back(std::make_unique<PhysicsWorld>(*this, scene));
  return *worlds_.back();
}

PhysicsWorld* Physics2DModule::WorldOf(const Scene& scene) const {
  for (const auto& w : worlds_) {
    if (&w->scene() == &scene) return w.get();
  }
  return nullptr;
}

void Physics2DModule::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= LayerMask::kMaxLayers || layerB < 0 || layerB >= LayerMask::kMaxLayers) {
    LogError("Physics: IgnoreLayerCollision needs layers 0 to 31 (got " + std::to_string(layerA) + " and " +
             std::to_string(layerB) + ")");
    return;
  }
  // Both rows are changed to keep the matrix symmetric, which lets LayersCollide look at one row
  // only. Ignoring 2 and 5 clears bit 5 of mask 2 and bit 2 of mask 5.
  auto set = [&](int a, int b) {
    std::uint32_t bit = 1u << b;
    auto& mask = collisionMasks_[static_cast<std::size_t>(a)];
    mask = ignore ? (mask & ~bit) : (mask | bit);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  for (auto& w : worlds_) w->Refilter();
}

bool Physics2DModule::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= LayerMask::kMaxLayers || layerB < 0 || layerB >= LayerMask::kMaxLayers)
    return true;
  return (collisionMasks_[static_cast<std::size_t>(layerA)] & (1u << layerB)) != 0;
}

void Physics2DModule::PullTransforms() {
  // A world may hand bodies to another world while pulling; index walk, worlds only grow here.
  for (std::size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->PullTransforms();
}

void Physics2DModule::StepWorlds(int steps) {
  PullTransforms();
  for (int i = 0; i < steps; ++i) {
    // All worlds finish one step before any starts the next, so they stay at the same simulated
    // time.
    for (auto& w : worlds_) w->Step(settings_);
    ++stepCount_;
  }
  for (auto& w : worlds_) w->PushTransforms();
}

void Physics2DModule::StepNow() { StepWorlds(1); }

void Physics2DModule::OnPhysics(Engine& engine) {
  accumulator_ += engine.timeline().deltaTime();
  const double step = settings_.fixedTimeStep;
  int steps = 0;
  // With a step of 1/60 s, a 0.04 s frame takes two steps and carries about 0.0067 s over. The
  // tolerance can leave the accumulator slightly below zero, which the next frame makes up.
  while (accumulator_ + kStepTolerance >= step) {
    if (steps == settings_.maxStepsPerFrame) {
      accumulator_ = 0.0;  // dropped: the game slows down rather than catching up
      break;
    }
    accumulator_ -= step;
    ++steps;
  }
  if (steps > 0) StepWorlds(steps);
}

void Physics2DModule::OnSceneCreated(Engine&, Scene& scene) { WorldFor(scene); }

void Physics2DModule::OnSceneUnloaded(Engine&, Scene& scene) {
  auto it =
      std::find_if(worlds_.begin(), worlds_.end(), [&](const auto& w) { return &w->scene() == &scene; });
  if (it == worlds_.end()) return;
  // What still has a body here was moved to another scene (kept across loads) since the last
  // step: it gets a body in that scene's world.
  std::vector<Ref<Component>> owners;
  for (Component* c : (*it)->ReleaseAll()) owners.emplace_back(c);
  // Erased before anything is attached again: Attach may add a world, which could invalidate the
  // iterator.
  worlds_.erase(it);
  for (auto& ref : owners) {
    Component* c = ref.get();
    // A disabled collider is skipped here because its OnEnable attaches it later.
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) {
      rb->CreateBody();
    } else if (auto* collider = dynamic_cast<Collider2D*>(c)) {
      collider->Attach();
    }
  }
}

}  // namespace engine
