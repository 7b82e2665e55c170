/*
 * Composes world position, rotation and scale by walking from the owner up through its parents,
 * with no cached world values. World setters convert their input into the parent's space and end
 * in the local setters, which store the value and bump both this transform's version and the
 * global change count.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  ++version_;
  ++changeCount_;
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  ++version_;
  ++changeCount_;
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  ++version_;
  ++changeCount_;
}

// The + 1u makes depth count too: versions 2 here and 5 on the parent give 3 + 6 = 9.
// ChainVersionUnder() must keep to the same formula.
unsigned Transform::chainVersion() const {
  unsigned sum = 0;
  for (const GameObject* o = owner_; o != nullptr; o = o->parent()) sum += o->transform().version_ + 1u;
  return sum;
}

Affine2D Transform::LocalToWorld() const {
  Affine2D local = Affine2D::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
  // Recurses to the root; a point passes through this object's own transform first, then each
  // ancestor's.
  if (GameObject* p = owner_->parent()) return p->transform().LocalToWorld() * local;
  return local;
}

Vector3 Transform::position() const {
  Vector2 xy = LocalToWorld().Apply({0.0f, 0.0f});
  // Depth is outside the 2D matrix, so z is a plain sum along the chain, untouched by scale.
  float z = localPosition_.z;
  for (GameObject* p = owner_->parent(); p != nullptr; p = p->parent()) {
    z += p->transform().localPosition_.z;
  }
  return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vector3 worldPosition) {
  GameObject* p = owner_->parent();
  if (p == nullptr) {
    SetLocalPosition(worldPosition);
    return;
  }
  Vector2 local = p->transform().LocalToWorld().Inverse().Apply(worldPosition.xy());
  float parentZ = p->transform().position().z;
  SetLocalPosition({local.x, local.y, worldPosition.z - parentZ});
}

float Transform::rotation() const {
  float r = localRotation_;
  for (GameObject* p = owner_->parent(); p != nullptr; p = p->parent()) {
    r += p->transform().localRotation_;
  }
  return NormalizeAngle(r);
}

void Transform::SetRotation(float worldDegrees) {
  float parentRotation = 0.0f;
  if (GameObject* p = owner_->parent()) parentRotation = p->transform().rotation();
  // With the parent at 90, a world angle of -170 gives -260, stored as 100.
  SetLocalRotation(NormalizeAngle(worldDegrees - parentRotation));
}

// Multiplies the scales axis by axis, leaving out any rotation between the levels.
Vector2 Transform::lossyScale() const {
  Vector2 s{localScale_.x, localScale_.y};
  for (GameObject* p = owner_->parent(); p != nullptr; p = p->parent()) {
    s.x *= p->transform().localScale_.x;
    s.y *= p->transform().localScale_.y;
  }
  return s;
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_->SetParent(newParent != nullptr ? &newParent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* o = owner_->FindChild(path);
  return o != nullptr ? &o->transform() : nullptr;
}

void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }

}  // namespace engine
