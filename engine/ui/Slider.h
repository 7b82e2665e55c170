#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between minValue and maxValue set by pressing and dragging along the slider. The
// fill grows with the value and the handle sits at it (both through their anchors). Setting
// the value from code calls no listener unless asked to.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<GameObject> fillRect;    // stretched from the start to the value
  Ref<GameObject> handleRect;  // placed at the value; its parent is the area to slide in
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers). With `notify`, listeners hear of a change.
  void SetValue(float value, bool notify = false);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized, bool notify = false);

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Inspect(Inspector& inspector) const override;

 private:
  bool horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  std::optional<UIElement> SlideArea() const;
  // Where along the slide area (0..1 in the slider's direction) a canvas point lies.
  float NormalizedAt(const UIElement& area, Vector2 canvasPoint) const;
  void FollowPointer(const PointerEventData& e);
  void UpdateVisuals();

  float value_ = 0.0f;
  float grabOffset_ = 0.0f;  // handle centre minus press point, as a fraction of the area
};

}  // namespace engine
