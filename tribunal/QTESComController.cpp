/*
 * Turns the dial to face the held pointer and converts clockwise movement into goal steps on the
 * parent's QTEController_4. Update takes the pointer's angle around the dial, SignedShortestAngle
 * compares it with lastFrameAngle, and totalRotation gathers the clockwise part.
 */
#include "tribunal/QTESComController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/input/Input.h"
#include "tribunal/CourtServices.h"
#include "tribunal/QTEController_4.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kFullTurn = 360.0f;
}  // namespace

// Handles the jump of atan2 at ±180: from -170 to 170 the difference is 340, over 180, so a full
// turn comes off and -20 remains, a small clockwise move.
float QTESComController::SignedShortestAngle(float from, float to) {
  float d = to - from;
  d = std::clamp(d - std::floor(d / kFullTurn) * kFullTurn, 0.0f, kFullTurn);
  if (d > 180.0f) d -= kFullTurn;
  return d;
}

void QTESComController::Awake() {
  if (engine::GameObject* parent = gameObject().parent())
    controller_4 = parent->GetComponent<QTEController_4>();
}

void QTESComController::Update() {
  if (!court::InTribunalSession() || !controller_4 || !controller_4->IsStart) return;
  if (engine::Input::GetPointerUp()) isP = false;
  if (!engine::Input::GetPointer()) return;
  if (!isP) {
    court::PlaySFX("SFX_QTE", "SFX_点击");
    isP = true;
  }
  const engine::Vector3 w = engine::Input::pointerWorldPosition();
  const engine::Vector3 dial = transform().position();
  const float a = std::atan2(w.y - dial.y, w.x - dial.x) * kDegreesPerRadian;
  transform().SetRotation(a);
  const float delta = SignedShortestAngle(lastFrameAngle, a);
  if (delta < 0.0f) {
    totalRotation += std::fabs(delta);
    lastFrameAngle = a;
    if (totalRotation >= kFullTurn) {
      // Subtracting keeps the excess: 350 gathered plus 20 gives one step and leaves 10. One
      // subtraction is enough, since a frame adds less than 180.
      totalRotation -= kFullTurn;
      controller_4->GoalCount += 1;
    }
  }
}

void QTESComController::OnDisable() { transform().SetLocalRotation(0.0f); }

void QTESComController::Inspect(engine::Inspector& inspector) const {
  inspector("totalRotation", totalRotation);
  inspector("lastFrameAngle", lastFrameAngle);
  inspector("isP", isP);
}
