/*
 * Derives the selection state on demand from the interactable flag and two pointer flags. Pointer
 * events only set the flags, and LateUpdate turns the resulting state into a tint, so changing
 * interactable or colors from code shows up without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

namespace engine {

SelectionState Selectable::state() const {
  if (!interactable) return SelectionState::Disabled;
  // Needs both flags: sliding off while holding drops to Normal, and sliding back shows Pressed
  // again.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
  // The event system skips disabled handlers, so a missed Exit or Up would otherwise leave these
  // flags set after re-enabling.
  pointerInside_ = false;
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (g == nullptr) return;
  switch (state()) {
    case SelectionState::Normal: g->SetTint(colors.normalColor); break;
    case SelectionState::Highlighted: g->SetTint(colors.highlightedColor); break;
    case SelectionState::Pressed: g->SetTint(colors.pressedColor); break;
    case SelectionState::Disabled: g->SetTint(colors.disabledColor); break;
  }
}

void Selectable::OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { pointerInside_ = false; }
void Selectable::OnPointerDown(const PointerEventData&) {
  // Only the press is conditional; Up clears the flag even if the control became non-interactable
  // meanwhile.
  if (IsInteractable()) pointerDown_ = true;
}
void Selectable::OnPointerUp(const PointerEventData&) { pointerDown_ = false; }

void Selectable::Inspect(Inspector& inspector) const { inspector("interactable", interactable); }

}  // namespace engine
