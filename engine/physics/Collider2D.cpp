/*
 * Connects a collider to a Box2D body and keeps its fixtures matched to its settings. Enabling
 * goes through Attach to the body of a simulated Rigidbody2D on the same object or to a new static
 * body, and BuildFixtures then has the subclass add its shapes through a ShapeBuilder. Disabling
 * and destroying undo this through Detach. link_ and world_ are set and cleared together, so a
 * null link_ means that the collider is in no world.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {

std::uint64_t NextCreationIndex() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

Collider2D::Collider2D(ColliderDef def) : def_(def), creationIndex_(NextCreationIndex()) {
  // CollectOverlaps shifts 1u by this number, which is only defined for 0 to 31, so the range must
  // hold from construction on.
  if (def_.layer < 0 || def_.layer >= LayerMask::kMaxLayers) {
    LogError("A collider can't be on physics layer " + std::to_string(def_.layer) +
             " (layers are 0 to 31); it is put on \"Default\"");
    def_.layer = 0;
  }
}

Collider2D::~Collider2D() {
  if (link_ != nullptr) Detach();
}

void Collider2D::OnEnable() {
  active_ = true;
  Attach();
}

void Collider2D::OnDisable() {
  active_ = false;
  Detach();
}

void Collider2D::OnDestroy() {
  active_ = false;
  Detach();
}

void Collider2D::Attach() {
  if (link_ != nullptr || !active_ || gameObject().scene() == nullptr) return;
  // A Rigidbody2D that has no body and is disabled, or has simulating_ set, falls through to the
  // static body below.
  if (Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>()) {
    if (rb->link_ != nullptr) {
      AttachTo(*rb->world_, *rb->link_);
      return;
    }
    // Enabled but its OnEnable hasn't run yet (it comes later in this activation): it will
    // gather the object's colliders when it makes its body.
    if (rb->isActiveAndEnabled() && !rb->simulating_) return;
  }
  Physics2DModule* module = Physics2DModule::Find();
  if (module == nullptr) {
    LogError(TypeName() + " on '" + gameObject().Path() +
             "' is not simulated: the engine has no Physics2DModule");
    return;
  }
  PhysicsWorld& world = module->WorldFor(*gameObject().scene());
  // Passing this as the owner is what makes Detach destroy the body again later.
  AttachTo(world, world.CreateBody(gameObject(), b2_staticBody, nullptr, this));
}

void Collider2D::AttachTo(PhysicsWorld& world, BodyLink& link) {
  if (link_ == &link) return;
  // BuildFixtures reads the scale and the body from these two, so they are set first.
  world_ = &world;
  link_ = &link;
  link.colliders.push_back(this);
  BuildFixtures();
}

void Collider2D::Detach() {
  if (link_ == nullptr) return;
  // The order matters: fixtures need the live body, and DestroyBody frees the link that list
  // refers into, so list can't be used after it.
  DestroyFixtures();
  auto& list = link_->colliders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (link_->ownerCollider == this) world_->DestroyBody(*link_);
  link_ = nullptr;
  world_ = nullptr;
}

// Drops the pointers without calling Box2D. The link's collider list is left alone because
// ReleaseAll is walking it.
void Collider2D::ForgetBody() {
  fixtures_.clear();
  link_ = nullptr;
  world_ = nullptr;
}

void Collider2D::BuildFixtures() {
  if (link_ == nullptr) return;
  float s = world_->scale();
  // Object scale and world scale become one factor: an x scale of 3 in a world of scale 2 gives
  // the builder 6.
  ShapeBuilder builder(*this, *link_->body, {link_->shapeScale.x * s, link_->shapeScale.y * s});
  AddShapes(builder);
  world_->Touch();
}

void Collider2D::DestroyFixtures() {
  if (link_ == nullptr) return;
  for (b2Fixture* f : fixtures_) link_->body->DestroyFixture(f);
  fixtures_.clear();
  world_->Touch();
}

void Collider2D::RebuildShapes() {
  if (link_ == nullptr) return;
  DestroyFixtures();
  BuildFixtures();
  if (link_->body->GetType() != b2_staticBody) link_->body->SetAwake(true);
}

void Collider2D::SetOffset(Vector2 offset) {
  def_.offset = offset;
  RebuildShapes();
}

void Collider2D::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerMask::kMaxLayers) {
    LogError(TypeName() + " on '" + gameObject().Path() + "' can't be on physics layer " +
             std::to_string(layer) + " (layers are 0 to 31)");
    return;
  }
  def_.layer = layer;
  // Shapes don't depend on the layer. The contact filter reads it through layer(), so the fixtures
  // stay and only their contacts are filtered again.
  for (b2Fixture* f : fixtures_) f->Refilter();
  if (world_ != nullptr) world_->Touch();
}

bool Collider2D::SetLayer(std::string_view layerName) {
  int layer = LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    LogError(TypeName() + " on '" + gameObject().Path() + "': there is no physics layer named '" +
             std::string(layerName) + "'");
    return false;
  }
  SetLayer(layer);
  return true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return link_ != nullptr ? link_->rigidbody : nullptr; }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (link_ == nullptr) return false;
  // Pulling may rebuild fixtures or change worlds, so world_ and fixtures_ are read again after
  // it.
  world_->PullTransforms();
  if (link_ == nullptr) return false;  // the object moved to another scene's world
  b2Vec2 p(worldPoint.x * world_->scale(), worldPoint.y * world_->scale());
  for (b2Fixture* f : fixtures_) {
    if (f->TestPoint(p)) return true;
  }
  return false;
}

void Collider2D::Inspect(Inspector& inspector) const {
  inspector("layer", LayerMask::LayerToName(def_.layer));
  if (def_.isTrigger) inspector("isTrigger", true);
}

}  // namespace engine
