/*
 * Converts between anchor-based layout values and a rectangle in the parent's space. Size adds
 * sizeDelta to the part of the parent between the anchors, and SetSize solves the same sum for
 * sizeDelta.
 */
#include "engine/core/RectTransform.h"

namespace engine {

Vector2 RectTransform::Size(Vector2 parentSize) const {
  return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSize(Vector2 size, Vector2 parentSize) {
  sizeDelta = {size.x - parentSize.x * (anchorMax.x - anchorMin.x),
               size.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::Resolve(const Rect& parent) const {
  Vector2 size = Size({parent.width, parent.height});
  // Anchor reference point in a y-up frame whose origin is the parent's bottom-left corner.
  float refX = parent.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
  float refY = parent.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
  float pivotX = refX + anchoredPosition.x;
  float pivotY = refY + anchoredPosition.y;
  float left = pivotX - size.x * pivot.x;
  float bottom = pivotY - size.y * pivot.y;
  // Flips from y-up to y-down: with a parent 100 high, bottom = 10 and a height of 20, the top
  // lies 70 below the parent's top.
  return {parent.x + left, parent.y + parent.height - (bottom + size.y), size.x, size.y};
}

}  // namespace engine
