#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;

// Queries and settings of the running engine's 2D physics, as game code calls them.
// Queries look at every loaded scene and see transforms moved by code at once. Triggers are
// found too. Without a Physics2DModule they find nothing.
class Physics2D {
 public:
  // Colliders on layers of `layerMask` that overlap the box centred at `center` (world units),
  // `size` wide and high, turned by `angleDegrees` counter-clockwise. Each collider appears once,
  // in the order the colliders were made (oldest first), so the same scene built the same way
  // always gives the same list. A box with no width or height finds nothing.
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                std::uint32_t layerMask = LayerMask::kEverything);
  // The same for a circle.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                   std::uint32_t layerMask = LayerMask::kEverything);
  // The oldest collider containing the point, or null. Edges contain no point.
  static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = LayerMask::kEverything);

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
