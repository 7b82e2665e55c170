#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position (z is depth only), rotation about z in degrees and scale of a GameObject, local to
// its parent. World values are composed through the parent chain on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  float rotation() const;  // world z rotation, degrees, in (-180, 180]
  void SetRotation(float worldDegrees);
  Vector2 lossyScale() const;

  // Local-to-world transform in the plane.
  Affine2D LocalToWorld() const;
  Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }

  // Hierarchy, forwarded to the GameObject.
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Child by name, or by a path of names "A/B/C"; includes inactive children.
  Transform* Find(std::string_view path) const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Bumped on every change of this transform; renderers may cache on it.
  unsigned version() const { return version_; }
  // Changes whenever this transform or an ancestor's changes, or the object is reparented or
  // reordered among its siblings: a world pose cached with it is still right while it stays.
  unsigned chainVersion() const;
  // The chain version, given the parent's chain version (0 without a parent): the same sum
  // chainVersion() makes, for callers that read many children of one parent and take the
  // parent's once.
  unsigned ChainVersionUnder(unsigned parentChain) const { return version_ + 1u + parentChain; }
  // Counts every change of any transform, parent or scene of any object: while it stays, no
  // pose anywhere changed (what physics checks before looking for objects code moved).
  static std::uint64_t changeCount() { return changeCount_; }

 private:
  friend class GameObject;

  GameObject* owner_;
  Vector3 localPosition_{};
  float localRotation_ = 0.0f;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  unsigned version_ = 0;
  static inline std::uint64_t changeCount_ = 0;
};

}  // namespace engine
