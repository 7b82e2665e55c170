/*
 * Adds animation, sound and a one-way latch to the long-press button. The base handlers run first
 * in every override, and once OnLongPress has set isSL, later presses and releases go no further
 * than them.
 */
#include "screens/SLPanel.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "persistence/AudioSystemManager.h"
#include "session/DataManager.h"

void SLPanel::Awake() {
  if (engine::GameObject* parent = gameObject().parent()) {
    if (auto* a = parent->GetComponent<engine::Animator>()) animator = engine::Ref<engine::Animator>(*a);
  }
}

void SLPanel::OnPointerDown(const engine::PointerEventData& e) {
  LongPressButton::OnPointerDown(e);
  if (isSL) return;
  if (animator) animator->Play("三连动画");
  DataManager* data = DataManager::Instance();
  if (data != nullptr && data->AudioSystemManager != nullptr) {
    // A draw of 0 picks the first cheer, anything else the second.
    data->AudioSystemManager->PlaySFX("SFX_UI",
                                      engine::Random::Range(0, 2) == 0 ? "SFX_一键三连1" : "SFX_一键三连2");
  }
}

void SLPanel::OnPointerUp(const engine::PointerEventData& e) {
  LongPressButton::OnPointerUp(e);
  // After a completed long press the release must not play "New State", which would replace the
  // finished animation.
  if (isSL) return;
  if (animator) animator->Play("New State");
}

void SLPanel::OnPointerExit(const engine::PointerEventData& e) { LongPressButton::OnPointerExit(e); }

void SLPanel::Update() { LongPressButton::Update(); }

// Nothing in this class sets the flag back to false.
void SLPanel::OnLongPress() {
  LongPressButton::OnLongPress();
  isSL = true;
}

void SLPanel::Inspect(engine::Inspector& inspector) const {
  LongPressButton::Inspect(inspector);
  inspector("isSL", isSL);
}
