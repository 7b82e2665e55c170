/*
 * Passes game code's queries and settings to the current engine's Physics2DModule. A query pulls
 * moved transforms into the bodies, asks each world in turn and sorts the combined hits by age.
 * The pull comes before the walk over the worlds because it can move bodies from one world to
 * another. Without a module, queries find nothing, setters do nothing and gravity() gives the
 * default.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Creation indexes are unique, so the result doesn't depend on the order in which worlds or Box2D
// report hits.
void SortByCreation(std::vector<Collider2D*>& found) {
  std::sort(found.begin(), found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationIndex() < b->creationIndex(); });
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask) {
  std::vector<Collider2D*> found;
  Physics2DModule* module = Physics2DModule::Find();
  // Written as negated comparisons so that NaN sizes are turned away too.
  if (module == nullptr || !(size.x > 0.0f) || !(size.y > 0.0f)) return found;
  module->PullTransforms();
  for (const auto& world : module->worlds()) {
    float s = world->scale();
    b2PolygonShape box;
    // SetAsBox takes half extents: a box 3 wide and 1 high at scale 2 becomes 3 and 1.
    box.SetAsBox(0.5f * size.x * s, 0.5f * size.y * s);
    box.m_radius = 0.0f;  // the query box has exactly the size asked for
    b2Transform xf(b2Vec2(center.x * s, center.y * s), b2Rot(angleDegrees * kDeg2Rad));
    world->Overlap(box, xf, layerMask, found);
  }
  SortByCreation(found);
  return found;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) {
  std::vector<Collider2D*> found;
  Physics2DModule* module = Physics2DModule::Find();
  if (module == nullptr || !(radius > 0.0f)) return found;
  module->PullTransforms();
  for (const auto& world : module->worlds()) {
    float s = world->scale();
    b2CircleShape circle;
    // The shape's own centre stays at the origin; xf places it.
    circle.m_radius = radius * s;
    b2Transform xf(b2Vec2(center.x * s, center.y * s), b2Rot(0.0f));
    world->Overlap(circle, xf, layerMask, found);
  }
  SortByCreation(found);
  return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
  std::vector<Collider2D*> found;
  Physics2DModule* module = Physics2DModule::Find();
  if (module == nullptr) return nullptr;
  module->PullTransforms();
  for (const auto& world : module->worlds()) world->OverlapPoint(point, layerMask, found);
  SortByCreation(found);
  return found.empty() ? nullptr : found.front();
}

Vector2 Physics2D::gravity() {
  Physics2DModule* module = Physics2DModule::Find();
  return module != nullptr ? module->settings().gravity : PhysicsSettings{}.gravity;
}

void Physics2D::SetGravity(Vector2 gravity) {
  if (Physics2DModule* module = Physics2DModule::Find()) module->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (Physics2DModule* module = Physics2DModule::Find()) module->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  Physics2DModule* module = Physics2DModule::Find();
  // Without a module, or with an index out of range, the answer is false: the pair counts as
  // colliding.
  return module != nullptr && !module->LayersCollide(layerA, layerB);
}

}  // namespace engine
