/*
 * Runs one scene's Box2D world and keeps bodies and object transforms in step in both directions.
 * PullTransforms carries changes made by code into the bodies, Step advances the simulation, and
 * PushTransforms writes movable bodies back. Each body has a BodyLink that ties it to its object
 * and to the Rigidbody2D or collider that owns it. The versions saved by MarkSynced show whether a
 * transform has changed since the last exchange, so a pushed result isn't pulled back as a new
 * move. touched_ records changes for which Step must run even when all bodies sleep.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Whether two shapes collide is decided by their colliders' layers and the module's matrix.
class LayerContactFilter final : public b2ContactFilter {
 public:
  explicit LayerContactFilter(const Physics2DModule& module) : module_(module) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    // A fixture without a collider in its user data collides with everything.
    if (ca == nullptr || cb == nullptr) return true;
    return module_.LayersCollide(ca->layer(), cb->layer());
  }

 private:
  const Physics2DModule& module_;
};

// Only gathers the candidates; returning true makes Box2D go on to the next one. The exact tests
// run later in CollectOverlaps.
class CollectFixtures final : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> fixtures;
  bool ReportFixture(b2Fixture* fixture) override {
    fixtures.push_back(fixture);
    return true;
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld(Physics2DModule& module, Scene& scene)
    : module_(module),
      scene_(&scene),
      scale_(module.settings().physicsScale),
      filter_(std::make_unique<LayerContactFilter>(module)) {
  Vector2 g = module.settings().gravity;
  // Gravity is a length per second squared, so it scales as positions do: -9.81 at scale 2 becomes
  // -19.62, and objects fall equally fast in world units.
  world_ = std::make_unique<b2World>(b2Vec2(g.x * scale_, g.y * scale_));
  world_->SetAllowSleeping(module.settings().allowSleep);
  world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components must drop their pointers before the bodies go. The Box2D world is then destroyed
  // ahead of filter_, to which it holds a plain pointer.
  ReleaseAll();
  world_.reset();
}

unsigned PhysicsWorld::ChainVersion(const GameObject& object) { return object.transform().chainVersion(); }

// The parent is stored next to the version because an object moved to a different parent could
// reach the same version sum.
void PhysicsWorld::MarkSynced(BodyLink& link) {
  link.syncedVersion = ChainVersion(*link.object);
  link.syncedParent = link.object->parent();
}

BodyLink& PhysicsWorld::CreateBody(GameObject& object, int b2Type, Rigidbody2D* rigidbody,
                                   Collider2D* ownerCollider) {
  auto link = std::make_unique<BodyLink>();
  link->object = &object;
  link->rigidbody = rigidbody;
  link->ownerCollider = ownerCollider;
  link->index = links_.size();
  link->shapeScale = object.transform().lossyScale();

  b2BodyDef def;
  def.type = static_cast<b2BodyType>(b2Type);
  Vector3 p = object.transform().position();
  def.position.Set(p.x * scale_, p.y * scale_);
  def.angle = object.transform().rotation() * kDeg2Rad;
  // The link lives on the heap, so this address stays valid when links_ grows or is reordered.
  def.userData.pointer = reinterpret_cast<uintptr_t>(link.get());
  link->body = world_->CreateBody(&def);
  MarkSynced(*link);
  Track(*link);
  touched_ = true;
  links_.push_back(std::move(link));
  return *links_.back();
}

// Puts the link in or out of movable_ to match its body's current type. A link already listed is
// left as it is, so a change from dynamic to kinematic doesn't list it twice.
void PhysicsWorld::Track(BodyLink& link) {
  const bool movable = link.body->GetType() != b2_staticBody;
  if (movable && link.movableIndex == BodyLink::kNotMovable) {
    link.movableIndex = movable_.size();
    movable_.push_back(&link);
  } else if (!movable) {
    Untrack(link);
  }
}

void PhysicsWorld::Untrack(BodyLink& link) {
  const std::size_t i = link.movableIndex;
  if (i == BodyLink::kNotMovable) return;
  // The last entry fills the gap, so removal takes constant time but doesn't keep the order:
  // taking B out of A, B, C, D leaves A, D, C, with D's index now 1.
  if (i + 1 != movable_.size()) {
    movable_[i] = movable_.back();
    movable_[i]->movableIndex = i;
  }
  movable_.pop_back();
  link.movableIndex = BodyLink::kNotMovable;
}

void PhysicsWorld::BodyTypeChanged(BodyLink& link) {
  Track(link);
  touched_ = true;
}

bool PhysicsWorld::AnyAwake() const {
  for (const BodyLink* link : movable_) {
    if (link->body->IsAwake()) return true;
  }
  return false;
}

void PhysicsWorld::DestroyBody(BodyLink& link) {
  // Copied because the link is freed below, when its slot is overwritten or popped. The caller's
  // reference is dead after this call.
  std::size_t index = link.index;
  if (index >= links_.size() || links_[index].get() != &link) return;
  Untrack(link);
  touched_ = true;
  world_->DestroyBody(link.body);
  if (index + 1 != links_.size()) {
    links_[index] = std::move(links_.back());
    // The moved link must learn its new slot, or its own removal would fail the check at the top.
    links_[index]->index = index;
  }
  links_.pop_back();
}

void PhysicsWorld::PullTransforms() {
  // Nothing anywhere moved since the bodies were last in step with their objects: no walk.
  if (Transform::changeCount() == syncedChanges_) return;
  // Migrating removes links from links_, so bodies that leave are only noted during the walk and
  // moved after it.
  std::vector<BodyLink*> leaving;
  // Grains share a parent: its chain version is summed once for all of them, not per body.
  const GameObject* lastParent = nullptr;
  unsigned lastParentChain = 0;
  for (auto& owned : links_) {
    BodyLink& link = *owned;
    GameObject& object = *link.object;
    if (object.scene() != scene_) {
      leaving.push_back(&link);
      continue;
    }
    const GameObject* parent = object.parent();
    // Has to give the same number as chainVersion() on the object, because MarkSynced stored that
    // one.
    unsigned chain = object.transform().version() + 1u;
    if (parent != nullptr) {
      if (parent != lastParent) {
        lastParent = parent;
        lastParentChain = parent->transform().chainVersion();
      }
      chain += lastParentChain;
    }
    if (link.syncedVersion == chain && link.syncedParent == parent) continue;
    const Transform& t = object.transform();
    Vector2 lossy = t.lossyScale();
    if (!(lossy == link.shapeScale)) {
      // Stored before the rebuild, since BuildFixtures takes its factors from the link.
      link.shapeScale = lossy;
      // Rebuilding adds and removes fixtures on this body only; the link list stays as it is.
      const auto colliders = link.colliders;
      for (Collider2D* c : colliders) c->RebuildShapes();
    }
    Vector3 p = t.position();
    // SetTransform leaves the body's velocity as it was.
    link.body->SetTransform(b2Vec2(p.x * scale_, p.y * scale_), t.rotation() * kDeg2Rad);
    touched_ = true;
    if (link.body->GetType() != b2_staticBody) link.body->SetAwake(true);
    // What rested on it (or under it) has to notice: Box2D leaves sleeping neighbours asleep.
    for (b2ContactEdge* e = link.body->GetContactList(); e != nullptr; e = e->next) e->other->SetAwake(true);
    MarkSynced(link);
  }
  for (BodyLink* link : leaving) Migrate(*link);
  syncedChanges_ = Transform::changeCount();
}

void PhysicsWorld::Migrate(BodyLink& link) {
  // The object now belongs to another scene (kept across loads): its body moves to that world.
  if (Rigidbody2D* rb = link.rigidbody) {
    rb->SaveState();
    rb->DestroyBody();
    rb->CreateBody();  // takes the object's colliders along
  } else if (Collider2D* c = link.ownerCollider) {
    // Detach destroys the collider's own body and frees link, so only c is used from here. Attach
    // then looks up the world of the object's present scene.
    c->Detach();
    c->Attach();
  }
}

void PhysicsWorld::Step(const PhysicsSettings& settings) {
  // Nothing awake, no body made, moved or removed, no shape or filter changed: Box2D's step
  // would find no island to solve, no contact to update and nothing to move.
  if (!touched_ && !AnyAwake()) {
    ++stepsSkipped_;
    return;
  }
  // Cleared before the step, so a Touch made while it runs still counts for the next one.
  touched_ = false;
  ++stepsTaken_;
  world_->Step(settings.fixedTimeStep, settings.velocityIterations, settings.positionIterations);
}

// Writing transforms also changes the global count that PullTransforms compares. If the count
// matched on entry, the changes since are this method's own and the new count is taken over at the
// end. Otherwise the old one stays, and the next pull walks the bodies to find what code moved.
void PhysicsWorld::PushTransforms() {
  // Only when nothing else moved meanwhile are the bodies known to be in step afterwards.
  bool inStep = Transform::changeCount() == syncedChanges_;
  // Grains share a parent: its world transform is composed once, not once per body.
  struct ParentFrame {
    const GameObject* parent = nullptr;
    unsigned chainVersion = 0;
    Affine2D worldToLocal;
    float rotation = 0.0f;
  } frame;
  for (BodyLink* moving : movable_) {
    BodyLink& link = *moving;
    b2Body& body = *link.body;
    if (!body.IsAwake() || !body.IsEnabled()) continue;
    const b2Vec2& p = body.GetPosition();
    float angle = body.GetAngle();
    // A body at rest (awake, not moving) leaves its transform alone: no trigonometry.
    if (p == link.pushedPosition && angle == link.pushedAngle &&
        link.syncedVersion == ChainVersion(*link.object))
      continue;
    Transform& t = link.object->transform();
    // Back from Box2D lengths to world units: (3, 4) at scale 2 is (1.5, 2).
    Vector2 world{p.x / scale_, p.y / scale_};
    const GameObject* parent = link.object->parent();
    if (parent == nullptr) {
      t.SetLocalPosition({world.x, world.y, t.localPosition().z});
      if (angle != link.pushedAngle) t.SetLocalRotation(NormalizeAngle(angle * kRad2Deg));
    } else {
      // The version is compared as well as the parent, because the parent may itself be a body
      // whose transform was written earlier in this loop.
      if (unsigned chain = parent->transform().chainVersion();
          parent != frame.parent || chain != frame.chainVersion) {
        frame = {parent, chain, parent->transform().LocalToWorld().Inverse(), parent->transform().rotation()};
      }
      Vector2 local = frame.worldToLocal.Apply(world);
      t.SetLocalPosition({local.x, local.y, t.localPosition().z});  // depth stays
      // A body at 90 degrees under a parent at 30 gets a local rotation of 60.
      if (angle != link.pushedAngle) t.SetLocalRotation(NormalizeAngle(angle * kRad2Deg - frame.rotation));
    }
    link.pushedPosition = p;
    link.pushedAngle = angle;
    // Comes after the writes, so the saved version includes them.
    MarkSynced(link);
  }
  if (inStep) syncedChanges_ = Transform::changeCount();
}

// Works in two passes: Box2D's tree gives the fixtures whose bounding boxes meet the box, then
// overlaps tests the real shapes. The tree's boxes are enlarged, so a candidate may well fail the
// second test.
void PhysicsWorld::CollectOverlaps(const b2AABB& box, std::uint32_t layerMask,
                                   const std::function<bool(b2Fixture&)>& overlaps,
                                   std::vector<Collider2D*>& out) {
  CollectFixtures found;
  world_->QueryAABB(&found, box);
  // A collider made of several fixtures is listed once per query.
  std::uint64_t stamp = ++queryStamp_;
  for (b2Fixture* f : found.fixtures) {
    auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    if (collider == nullptr || collider->queryStamp_ == stamp) continue;
    if ((layerMask & (1u << collider->layer())) == 0) continue;
    if (overlaps(*f)) {
      // Stamped only on a hit, so when one fixture misses, the collider's other fixtures still get
      // their turn.
      collider->queryStamp_ = stamp;
      out.push_back(collider);
    }
  }
}

void PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& xf, std::uint32_t layerMask,
                           std::vector<Collider2D*>& out) {
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  CollectOverlaps(
      box, layerMask,
      [&](b2Fixture& f) {
        const b2Shape* other = f.GetShape();
        const b2Transform& otherXf = f.GetBody()->GetTransform();
        // A chain shape has one child per segment, and each needs its own test.
        for (int child = 0; child < other->GetChildCount(); ++child) {
          if (b2TestOverlap(&shape, 0, other, child, xf, otherXf)) return true;
        }
        return false;
      },
      out);
}

void PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask, std::vector<Collider2D*>& out) {
  b2Vec2 p(point.x * scale_, point.y * scale_);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  CollectOverlaps(
      box, layerMask, [&](b2Fixture& f) { return f.TestPoint(p); }, out);
}

// Box2D checks existing contacts against the filter again and looks for new pairs, so layers that
// ignored each other can start to collide.
void PhysicsWorld::Refilter() {
  touched_ = true;
  for (b2Body* b = world_->GetBodyList(); b != nullptr; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
  }
}

void PhysicsWorld::SetGravity(Vector2 g) {
  touched_ = true;
  world_->SetGravity(b2Vec2(g.x * scale_, g.y * scale_));
}

int PhysicsWorld::awakeBodyCount() const {
  int n = 0;
  for (const auto& link : links_) {
    if (link->body->IsAwake()) ++n;
  }
  return n;
}

// Cuts the components loose but leaves the Box2D bodies to die with the world, so the world is
// finished after this call. A second call finds no links and returns an empty list.
std::vector<Component*> PhysicsWorld::ReleaseAll() {
  std::vector<Component*> owners;
  for (auto& link : links_) {
    for (Collider2D* c : link->colliders) c->ForgetBody();
    // Only the Rigidbody2D is returned for its body, not its colliders, because it gathers those
    // itself when it makes a new one.
    if (Rigidbody2D* rb = link->rigidbody) {
      rb->SaveState();
      rb->link_ = nullptr;
      rb->world_ = nullptr;
      owners.push_back(rb);
    } else if (link->ownerCollider != nullptr) {
      owners.push_back(link->ownerCollider);
    }
  }
  links_.clear();
  movable_.clear();
  return owners;
}

}  // namespace engine
