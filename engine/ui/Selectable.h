#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// The colours a selectable lays over its target graphic, one per state.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // greyed out and see-through
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Base of the controls (buttons, sliders): the interactable flag and the state tint.
//
//   event:        enter        down       exit       up
//   state:        Highlighted  Pressed    Normal     Normal
//   (not interactable: Disabled throughout, and no control acts)
//
// Deciding the state is behaviour; the tint is written to the target graphic each frame in
// LateUpdate and read by drawing.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  // The graphic that shows the state; when not set, the first graphic on the same object.
  Ref<Graphic> targetGraphic;

  SelectionState state() const;
  // Interactable, and active and enabled.
  bool IsInteractable() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void Inspect(Inspector& inspector) const override;

 protected:
  void ApplyTint();
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
