#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

struct EdgeColliderDef {
  // A line through these points, local units. Consecutive points must differ.
  std::vector<Vector2> points;
  // Joins the last point back to the first.
  bool loop = false;
  // By default the line collides on one side only: the right-hand side going from one point to
  // the next. List a bowl's points clockwise around its inside (from the right rim down, along
  // the floor to the left and up to the left rim) and its inside is the solid side's surface.
  // One-sided chains slide shapes smoothly across the joints. Two-sided lines collide from both
  // sides but shapes may catch on the joints.
  bool twoSided = false;
  ColliderDef collider{};
};

class EdgeCollider2D : public Collider2D {
 public:
  explicit EdgeCollider2D(EdgeColliderDef def = {});

  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  bool loop() const { return loop_; }
  bool twoSided() const { return twoSided_; }

 protected:
  void AddShapes(ShapeBuilder& builder) const override;

 private:
  std::vector<Vector2> points_;
  bool loop_;
  bool twoSided_;
};

}  // namespace engine
