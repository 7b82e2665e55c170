#pragma once

#include <box2d/b2_math.h>

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectMemory.h"

class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One Box2D body and the object whose transform it drives (moving bodies) or follows (bodies
// moved by code). Owned by the PhysicsWorld that made the body.
struct BodyLink {
  // Made and removed with the object's body (a grain eaten each bite): kept memory, like the
  // object's own (see ObjectMemory).
  static void* operator new(std::size_t size) { return ObjectMemory::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { ObjectMemory::Give(block, size); }

  b2Body* body = nullptr;
  GameObject* object = nullptr;
  // Who asked for the body: a Rigidbody2D, or else a collider on an object without one, which
  // gets a static body of its own.
  Rigidbody2D* rigidbody = nullptr;
  Collider2D* ownerCollider = nullptr;
  // Colliders whose fixtures are on this body, in the order they were attached.
  std::vector<Collider2D*, ObjectMemoryAllocator<Collider2D*>> colliders;
  // Sum of the transform versions up the object's parent chain when body and transform last
  // agreed; a different sum means code moved, turned or scaled the object (or an ancestor).
  unsigned syncedVersion = 0;
  const GameObject* syncedParent = nullptr;
  // The object's lossy scale when the fixtures were built: shapes scale with their object.
  Vector2 shapeScale{1.0f, 1.0f};
  std::size_t index = 0;  // position in the world's list
  // Position in the world's list of dynamic and kinematic bodies; kNotMovable for static ones.
  static constexpr std::size_t kNotMovable = static_cast<std::size_t>(-1);
  std::size_t movableIndex = kNotMovable;
  // The body's pose (Box2D units, radians) when it was last written into the transform.
  b2Vec2 pushedPosition{0.0f, 0.0f};
  float pushedAngle = 0.0f;
};

}  // namespace engine
