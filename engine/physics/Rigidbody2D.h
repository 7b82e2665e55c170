#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct BodyLink;
class Collider2D;
class PhysicsWorld;

enum class BodyType {
  Dynamic,    // moved by gravity, forces and contacts
  Kinematic,  // moved only by its velocity; pushes dynamic bodies, nothing pushes it
  Static,     // never moves by itself; costs almost nothing while nothing moves near it
};

const char* BodyTypeName(BodyType type);

// How a Rigidbody2D starts. Speeds are world units (or degrees) per second.
struct RigidbodyDef {
  BodyType type = BodyType::Dynamic;
  float gravityScale = 1.0f;
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  bool fixedRotation = false;
  // Bodies that come to rest fall asleep and cost nothing until touched.
  bool sleepingAllowed = true;
  // Continuous collision against other moving bodies too (always on against static ones).
  bool bullet = false;
  Vector2 velocity{};
  float angularVelocity = 0.0f;
};

// Makes its object a body of the 2D physics of the object's scene. The colliders of the same
// object are its shapes. The object's transform follows the body after each physics step;
// moving the transform from code moves the body (before the next step, or before a query).
// The body exists while the object is active and the component enabled; disabling takes it out
// of the world (its velocity is kept for when it comes back), destroying removes it.
class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(RigidbodyDef def = {});
  ~Rigidbody2D() override;

  BodyType bodyType() const { return def_.type; }
  // Keeps the body where it is: a dynamic body made static stops dead at its current pose.
  void SetBodyType(BodyType type);

  Vector2 velocity() const;
  void SetVelocity(Vector2 worldUnitsPerSecond);
  void SetGravityScale(float scale);
  void SetSleepingAllowed(bool allowed);

  // Awake: simulated every step. False for static bodies, sleeping ones and when not simulated.
  bool IsAwake() const;
  // The body is in a physics world now (object live and active, component enabled).
  bool simulated() const { return link_ != nullptr; }

  // The body's position in world units (the transform's when not simulated).
  Vector2 position() const;

  void Inspect(Inspector& inspector) const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class Physics2DModule;
  friend class PhysicsWorld;

  void CreateBody();
  bool MovedByCode() const;
  // Keeps the body's motion in the def, so a body made again moves on as before.
  void SaveState();
  // Frees the body; the colliders that were on it hold no fixtures any more.
  void DestroyBody();
  // Colliders left without a body look for a new one (a static body of their own).
  void ReleaseColliders();

  RigidbodyDef def_;
  PhysicsWorld* world_ = nullptr;
  BodyLink* link_ = nullptr;
  bool simulating_ = false;  // between OnEnable and OnDisable
};

}  // namespace engine
