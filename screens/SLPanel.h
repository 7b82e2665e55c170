#pragma once

#include "engine/core/Object.h"
#include "screens/LongPressButton.h"

namespace engine {
class Animator;
}

// The triple-action widget: a press plays the parent's "三连动画" state and one of two cheers,
// a release goes back to "New State", and one completed long press keeps the finished animation
// for as long as the widget lives.
class SLPanel : public LongPressButton {
 public:
  bool isSL = false;
  engine::Ref<engine::Animator> animator;  // the parent object's animator, taken on creation

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;
  void Update() override;
  void OnLongPress() override;

  void Inspect(engine::Inspector& inspector) const override;
};
