/*
 * Converts a pointer position into a fraction of the slide area, that fraction into a value, and
 * the value back into anchors for fill and handle. Presses, drags and calls from code all go
 * through SetValue, the one place that writes value_. A press sets grabOffset_, which the drags
 * after it reuse.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/ui/UILayout.h"

namespace engine {

void Slider::SetValue(float value, bool notify) {
  // Ordering the limits lets minValue be the larger one, for a slider that counts down.
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  float v = Clamp(value, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Runs before the listeners, so they find the fill and handle already at the new value.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also holds for swapped limits: from 10 to 0, a value of 7.5 gives 0.25.
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized, bool notify) {
  SetValue(Lerp(minValue, maxValue, Clamp01(normalized)), notify);
}

void Slider::Awake() {
  Selectable::Awake();
  // Brings the starting value within the configured limits, silently: with minValue 5, the initial
  // 0 becomes 5.
  SetValue(value_);
}

void Slider::OnEnable() { UpdateVisuals(); }

std::optional<UIElement> Slider::SlideArea() const {
  GameObject* handle = handleRect.get();
  GameObject* fill = fillRect.get();
  GameObject* area = handle != nullptr ? handle->parent() : (fill != nullptr ? fill->parent() : nullptr);
  return UILayout::Resolve(area != nullptr ? *area : gameObject());
}

// The result is not clamped, so a pointer past the end gives less than 0 or more than 1;
// SetNormalizedValue clamps it after the grab offset is added.
float Slider::NormalizedAt(const UIElement& area, Vector2 canvasPoint) const {
  Vector2 p = area.ToLocal(canvasPoint);
  const Rect& r = area.rect;
  float t = 0.0f;
  if (horizontal()) {
    t = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f;
  } else {
    // At y 50 in an area 200 high starting at 0, t is 0.75; TopToBottom then turns it into 0.25.
    t = r.height > 0.0f ? 1.0f - (p.y - r.y) / r.height : 0.0f;  // the canvas is y-down
  }
  return reversed() ? 1.0f - t : t;
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  grabOffset_ = 0.0f;
  std::optional<UIElement> area = SlideArea();
  if (!area) return;
  // Pressed on the handle: keep the handle where it is under the pointer. Elsewhere: jump.
  if (GameObject* handle = handleRect.get()) {
    if (auto h = UILayout::Resolve(*handle); h && h->Contains(e.position)) {
      // With the handle's centre at 0.50 and the press at 0.53 the offset is -0.03, so
      // FollowPointer lands on 0.50 again.
      grabOffset_ = NormalizedAt(*area, h->CanvasCenter()) - NormalizedAt(*area, e.position);
    }
  }
  FollowPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
  // Checked again because the slider may have stopped being interactable since the press.
  if (IsInteractable()) FollowPointer(e);
}

void Slider::FollowPointer(const PointerEventData& e) {
  std::optional<UIElement> area = SlideArea();
  if (!area) return;
  SetNormalizedValue(NormalizedAt(*area, e.position) + grabOffset_, true);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = horizontal() ? 0 : 1;
  // Writes only the sliding axis, leaving the anchors across it as they were set up.
  auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (GameObject* fill = fillRect.get(); fill != nullptr && fill->rectTransform() != nullptr) {
    RectTransform& rt = *fill->rectTransform();
    // Anchors are y-up: bottom-to-top grows from 0 upward, like left-to-right from 0.
    if (reversed()) {
      set(rt.anchorMin, 1.0f - t);
      set(rt.anchorMax, 1.0f);
    } else {
      set(rt.anchorMin, 0.0f);
      set(rt.anchorMax, t);
    }
  }
  if (GameObject* handle = handleRect.get(); handle != nullptr && handle->rectTransform() != nullptr) {
    RectTransform& rt = *handle->rectTransform();
    // Both anchors get the same number, which pins the handle to a point: a value at 0.25 sits at
    // 0.75 when reversed.
    float at = reversed() ? 1.0f - t : t;
    set(rt.anchorMin, at);
    set(rt.anchorMax, at);
  }
}

void Slider::Inspect(Inspector& inspector) const {
  Selectable::Inspect(inspector);
  inspector("value", value_);
}

}  // namespace engine
