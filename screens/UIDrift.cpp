/*
 * Slides a UI object down on a press and back on a release. Start records the rest position and
 * both moves aim at fixed points derived from it, so a release in mid-sink still returns to the
 * same place and repeated presses do not add up.
 */
#include "screens/UIDrift.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "persistence/AudioSystemManager.h"
#include "session/DataManager.h"

void UIDrift::Start() {
  if (const engine::RectTransform* rect = gameObject().rectTransform()) {
    hasRect_ = true;
    originalPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f};
  }
}

void UIDrift::OnPointerDown(const engine::PointerEventData&) { DriftDown(); }

// The sound does not depend on the move: it is played even when the object has no rectangle to
// slide.
void UIDrift::OnPointerUp(const engine::PointerEventData&) {
  ResetPosition();
  DataManager* data = DataManager::Instance();
  if (data != nullptr && data->AudioSystemManager != nullptr) {
    data->AudioSystemManager->PlaySFX("SFX_吃饭", "SFX_开始干饭");
  }
}

void UIDrift::DriftDown() {
  if (!hasRect_) return;
  // Measured from the rest position, not the current one: a rest y of 50 and a drift of 100 give a
  // target of -50.
  engine::Tweens::AnchoredMove(gameObject(), {originalPosition.x, originalPosition.y - driftDistance},
                               duration)
      .SetEase(engine::Ease::InOutSine);
}

void UIDrift::ResetPosition() {
  if (!hasRect_) return;
  engine::Tweens::AnchoredMove(gameObject(), {originalPosition.x, originalPosition.y}, duration)
      .SetEase(engine::Ease::InOutSine);
}

void UIDrift::Inspect(engine::Inspector& inspector) const {
  LongPressButton::Inspect(inspector);
  inspector("originalPosition", originalPosition);
  inspector("driftDistance", driftDistance);
  inspector("duration", duration);
}
