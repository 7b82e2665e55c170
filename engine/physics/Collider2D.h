#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectMemory.h"

class b2Fixture;

namespace engine {

struct BodyLink;
class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

// What every collider shares. Lengths are in the object's local units: shapes scale with the
// object's transform.
struct ColliderDef {
  Vector2 offset{};  // shape centre relative to the object's origin
  float friction = 0.4f;
  float restitution = 0.0f;  // bounciness, 0 (none) to 1
  float density = 1.0f;      // mass per square world unit
  // A trigger pushes nothing; overlap queries still find it.
  bool isTrigger = false;
  int layer = 0;  // physics layer index (LayerMask), 0 is "Default"
};

// A shape of the 2D physics. It is a shape of the Rigidbody2D on the same object; on an object
// without one it is static: it gets a static body of its own that follows the object's transform.
// The physics layer is kept here, on the collider, not on the object.
class Collider2D : public Component {
 public:
  explicit Collider2D(ColliderDef def);
  ~Collider2D() override;

  Vector2 offset() const { return def_.offset; }
  void SetOffset(Vector2 offset);
  float friction() const { return def_.friction; }
  float restitution() const { return def_.restitution; }
  float density() const { return def_.density; }
  bool isTrigger() const { return def_.isTrigger; }

  int layer() const { return def_.layer; }
  // An index outside 0..31 is refused with an error and the layer stays as it was.
  void SetLayer(int layer);
  // An undefined name is refused with an error; returns whether the layer changed.
  bool SetLayer(std::string_view layerName);

  // The Rigidbody2D this collider is a shape of, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // It has shapes in a physics world now.
  bool simulated() const { return !fixtures_.empty(); }
  bool OverlapPoint(Vector2 worldPoint) const;
  // Colliders are numbered as they are made; overlap queries return them in this order.
  std::uint64_t creationIndex() const { return creationIndex_; }

  void Inspect(Inspector& inspector) const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Adds this collider's shapes through the builder; an invalid shape is reported through it
  // and adds nothing.
  virtual void AddShapes(ShapeBuilder& builder) const = 0;
  // Call after a property of the shape changed.
  void RebuildShapes();

 private:
  friend class Physics2DModule;
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class ShapeBuilder;

  // Onto the object's Rigidbody2D when it is simulated, else (no usable Rigidbody2D) onto a
  // static body of its own. A Rigidbody2D about to be enabled picks the collider up itself.
  void Attach();
  void AttachTo(PhysicsWorld& world, BodyLink& link);
  void Detach();
  void BuildFixtures();
  void DestroyFixtures();
  // The body was destroyed with its fixtures.
  void ForgetBody();

  ColliderDef def_;
  std::uint64_t creationIndex_ = 0;
  PhysicsWorld* world_ = nullptr;
  BodyLink* link_ = nullptr;
  std::vector<b2Fixture*, ObjectMemoryAllocator<b2Fixture*>> fixtures_;  // kept memory, as the body's
  bool active_ = false;                                                  // between OnEnable and OnDisable
  mutable std::uint64_t queryStamp_ = 0;
};

}  // namespace engine
