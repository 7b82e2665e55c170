#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

struct PolygonColliderDef {
  // The outline in local units, either winding, without crossing edges. Concave outlines and
  // ones with more than 8 corners are split into triangles.
  std::vector<Vector2> points;
  ColliderDef collider{};
};

class PolygonCollider2D : public Collider2D {
 public:
  explicit PolygonCollider2D(PolygonColliderDef def = {});

  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void AddShapes(ShapeBuilder& builder) const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
