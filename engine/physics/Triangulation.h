#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Splits a simple polygon (counter-clockwise, no crossing edges) into triangles by clipping
// ears. Returns false when no ear can be found, which means the outline crosses itself.
// Triangles are index triples into `points`, counter-clockwise.
bool TriangulatePolygon(const std::vector<Vector2>& points, std::vector<std::array<int, 3>>& triangles);

// No two edges that don't share a corner touch or cross.
bool IsSimplePolygon(const std::vector<Vector2>& points);

// Twice the signed area: positive for a counter-clockwise outline.
float SignedDoubleArea(const std::vector<Vector2>& points);

// Every turn goes left (or straight): the outline is convex and counter-clockwise.
bool IsConvex(const std::vector<Vector2>& points);

}  // namespace engine
