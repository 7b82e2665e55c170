#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

const char* BodyTypeName(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return "Dynamic";
    case BodyType::Kinematic: return "Kinematic";
    case BodyType::Static: return "Static";
  }
  return "Dynamic";
}

Rigidbody2D::Rigidbody2D(RigidbodyDef def) : def_(def) {}

Rigidbody2D::~Rigidbody2D() {
  // Normally gone in OnDestroy; a component freed without its hooks (a tree that never went
  // live) has no body.
  if (link_ != nullptr) DestroyBody();
}

void Rigidbody2D::OnEnable() {
  simulating_ = true;
  CreateBody();
}

void Rigidbody2D::OnDisable() {
  simulating_ = false;
  SaveState();
  DestroyBody();
  ReleaseColliders();
}

void Rigidbody2D::OnDestroy() {
  simulating_ = false;
  DestroyBody();
  ReleaseColliders();
}

void Rigidbody2D::CreateBody() {
  if (link_ != nullptr || gameObject().scene() == nullptr) return;
  Physics2DModule* module = Physics2DModule::Find();
  if (module == nullptr) {
    LogError("Rigidbody2D on '" + gameObject().Path() +
             "' is not simulated: the engine has no Physics2DModule");
    return;
  }
  world_ = &module->WorldFor(*gameObject().scene());
  link_ = &world_->CreateBody(gameObject(), ToBox2D(def_.type), this, nullptr);
  b2Body& body = *link_->body;
  float s = world_->scale();
  body.SetLinearVelocity(b2Vec2(def_.velocity.x * s, def_.velocity.y * s));
  body.SetAngularVelocity(def_.angularVelocity * kDeg2Rad);
  body.SetGravityScale(def_.gravityScale);
  body.SetLinearDamping(def_.linearDrag);
  body.SetAngularDamping(def_.angularDrag);
  body.SetFixedRotation(def_.fixedRotation);
  body.SetSleepingAllowed(def_.sleepingAllowed);
  body.SetBullet(def_.bullet);
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    // A collider that stood alone until now gives up its own static body.
    if (c->link_ != nullptr && c->link_ != link_) c->Detach();
    c->AttachTo(*world_, *link_);
  }
}

void Rigidbody2D::SaveState() {
  if (link_ == nullptr) return;
  const b2Body& body = *link_->body;
  float s = world_->scale();
  b2Vec2 v = body.GetLinearVelocity();
  def_.velocity = {v.x / s, v.y / s};
  def_.angularVelocity = body.GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::DestroyBody() {
  if (link_ == nullptr) return;
  for (Collider2D* c : link_->colliders) c->ForgetBody();
  world_->DestroyBody(*link_);
  link_ = nullptr;
  world_ = nullptr;
}

void Rigidbody2D::ReleaseColliders() {
  // Destroying this component alone runs OnDisable first, while it still looks usable, then
  // OnDestroy: the colliders find their own static bodies on the second call. (Read in place: a
  // grain eaten each bite comes through here twice.) When the whole object goes out of play
  // (hidden or destroyed), its colliders go with it: none takes a body of its own just to lose it.
  const GameObject& object = gameObject();
  if (!object.activeInHierarchy() || object.beingDestroyed()) return;
  for (const auto& component : object.components()) {
    auto* c = dynamic_cast<Collider2D*>(component.get());
    if (c != nullptr && c->active_ && c->link_ == nullptr) c->Attach();
  }
}

void Rigidbody2D::SetBodyType(BodyType type) {
  def_.type = type;
  if (link_ == nullptr) return;
  b2Body& body = *link_->body;
  if (body.GetType() == ToBox2D(type)) return;
  // Box2D keeps the pose; the transform already shows it (it follows after every step), unless
  // code moved it since, which the next sync applies.
  body.SetType(ToBox2D(type));
  world_->BodyTypeChanged(*link_);
  if (type == BodyType::Static) def_.velocity = {};
}

Vector2 Rigidbody2D::velocity() const {
  if (link_ == nullptr) return def_.velocity;
  b2Vec2 v = link_->body->GetLinearVelocity();
  return {v.x / world_->scale(), v.y / world_->scale()};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  def_.velocity = v;
  if (link_ == nullptr) return;
  float s = world_->scale();
  link_->body->SetLinearVelocity(b2Vec2(v.x * s, v.y * s));
}

void Rigidbody2D::SetGravityScale(float scale) {
  def_.gravityScale = scale;
  if (link_ != nullptr) {
    link_->body->SetGravityScale(scale);
    link_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  def_.sleepingAllowed = allowed;
  if (link_ != nullptr) link_->body->SetSleepingAllowed(allowed);
}

bool Rigidbody2D::IsAwake() const { return link_ != nullptr && link_->body->IsAwake(); }

bool Rigidbody2D::MovedByCode() const {
  return link_ == nullptr || link_->syncedVersion != PhysicsWorld::ChainVersion(gameObject()) ||
         link_->syncedParent != gameObject().parent();
}

Vector2 Rigidbody2D::position() const {
  // A transform moved by code since the last sync is where the body goes next.
  if (MovedByCode()) return transform().position().xy();
  b2Vec2 p = link_->body->GetPosition();
  return {p.x / world_->scale(), p.y / world_->scale()};
}

void Rigidbody2D::Inspect(Inspector& inspector) const {
  inspector("bodyType", std::string(BodyTypeName(def_.type)));
  inspector("velocity", velocity());
  inspector("awake", IsAwake());
}

}  // namespace engine
