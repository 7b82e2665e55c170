#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsSettings.h"

class b2World;
class b2Shape;
struct b2Transform;
struct b2AABB;
class b2Fixture;
class b2ContactFilter;

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Physics2DModule;
class Rigidbody2D;
class Scene;

// The Box2D world of one scene and the links between its bodies and the scene's objects.
// Box2D works in its own units: world units times PhysicsSettings::physicsScale.
class PhysicsWorld {
 public:
  PhysicsWorld(Physics2DModule& module, Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& scene() const { return *scene_; }
  b2World& box2d() { return *world_; }
  Physics2DModule& module() const { return module_; }
  // Box2D units per world unit.
  float scale() const { return scale_; }

  // A body of Box2D type `b2Type` at the object's pose. Exactly one of `rigidbody` and
  // `ownerCollider` is set.
  BodyLink& CreateBody(GameObject& object, int b2Type, Rigidbody2D* rigidbody, Collider2D* ownerCollider);
  // Frees the body with its fixtures; the colliders on it must have let go of them already.
  void DestroyBody(BodyLink& link);

  // Bodies of objects that code moved, turned or scaled since the last sync take the transform's
  // pose (and rebuild their shapes when the scale changed). Bodies of objects that moved to
  // another scene are handed to that scene's world.
  void PullTransforms();
  // One Box2D step; skipped when no body is awake and nothing changed the world since the last
  // step (Box2D would leave it exactly as it is), so a frozen or sleeping pile costs nothing.
  void Step(const PhysicsSettings& settings);
  // Something changed the Box2D world besides its awake bodies moving (shapes, filters, bodies
  // made, moved or removed): the next step runs. Code that changes box2d() directly calls it.
  void Touch() { touched_ = true; }
  // A body's Box2D type changed (static bodies are never walked after a step).
  void BodyTypeChanged(BodyLink& link);
  std::uint64_t stepsTaken() const { return stepsTaken_; }
  std::uint64_t stepsSkipped() const { return stepsSkipped_; }
  // Transforms of awake dynamic and kinematic bodies take their bodies' poses.
  void PushTransforms();

  // Adds the colliders on layers of `layerMask` whose shapes overlap `shape` placed at `xf`
  // (Box2D units). Each collider is added once.
  void Overlap(const b2Shape& shape, const b2Transform& xf, std::uint32_t layerMask,
               std::vector<Collider2D*>& out);
  // Colliders with a fixture containing the point (world units).
  void OverlapPoint(Vector2 point, std::uint32_t layerMask, std::vector<Collider2D*>& out);
  // Re-checks every contact against the layer collision matrix after it changed.
  void Refilter();
  void SetGravity(Vector2 gravityWorldUnits);

  int bodyCount() const { return static_cast<int>(links_.size()); }
  int awakeBodyCount() const;

  // Lets every component with a body here go (their bodies die with the world) and returns
  // them, so the module can give them a body in the world they belong to now.
  std::vector<Component*> ReleaseAll();

  // Changes whenever the object or an ancestor is moved, turned, scaled or reparented.
  static unsigned ChainVersion(const GameObject& object);
  // Body and transform agree now.
  static void MarkSynced(BodyLink& link);

 private:
  // The colliders on layers of `layerMask` with a fixture in `box` for which `overlaps` holds.
  void CollectOverlaps(const b2AABB& box, std::uint32_t layerMask,
                       const std::function<bool(b2Fixture&)>& overlaps, std::vector<Collider2D*>& out);
  void Migrate(BodyLink& link);
  // Keeps movable_ in step with the body's type.
  void Track(BodyLink& link);
  void Untrack(BodyLink& link);
  bool AnyAwake() const;

  Physics2DModule& module_;
  Scene* scene_;
  float scale_;
  std::unique_ptr<b2ContactFilter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<BodyLink>> links_;
  std::vector<BodyLink*> movable_;  // links of dynamic and kinematic bodies, any order
  bool touched_ = true;
  std::uint64_t stepsTaken_ = 0;
  std::uint64_t stepsSkipped_ = 0;
  std::uint64_t queryStamp_ = 0;
  // Transform::changeCount() when every body and its object last agreed.
  std::uint64_t syncedChanges_ = static_cast<std::uint64_t>(-1);
};

}  // namespace engine
