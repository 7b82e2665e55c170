/*
 * Drags the slider along one axis with the pointer. A press stores the distance between the two,
 * later frames add it back to the pointer's position, and the result is clamped to a range worked
 * out from two prompt points. Start copies those points from the controller that Awake finds on
 * the parent; without them the slider stays put.
 */
#include "tribunal/QTESliderRailController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/input/Input.h"
#include "tribunal/CourtServices.h"
#include "tribunal/QTEController_1_2.h"

namespace {
// The lower bound when below it, else the upper bound when above it.
float ClampToRange(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void QTESliderRailController::Awake() {
  if (engine::GameObject* parent = gameObject().parent())
    qTEController = parent->GetComponent<QTEController_1_2>();
}

// A drag left from the last showing must not resume with its old offset; a new press has to set
// one.
void QTESliderRailController::OnEnable() { isDragging = false; }

void QTESliderRailController::Start() {
  if (!qTEController) return;
  _point_1 = qTEController->_promptPoint_1;
  _point_2 = qTEController->_promptPoint_2;
}

void QTESliderRailController::Update() {
  if (!court::InTribunalSession() || !qTEController || !qTEController->IsStart) return;
  const engine::Vector3 w = engine::Input::pointerWorldPosition();
  engine::Transform& slider = transform();
  if (engine::Input::GetPointerDown()) {
    offset = slider.position() - w;
    isDragging = true;
    if (!isP) {
      court::PlaySFX("SFX_QTE", "SFX_点击");
      isP = true;
    }
    return;
  }
  if (engine::Input::GetPointerUp() || (isDragging && !engine::Input::GetPointer())) {
    isDragging = false;
    isP = false;
    return;
  }
  if (!isDragging || !_point_1 || !_point_2) return;
  const engine::Vector3 p1 = _point_1->transform().position();
  const engine::Vector3 p2 = _point_2->transform().position();
  engine::Vector3 at = slider.position();
  // With p1.x = -3 the lower bound is -3 - (3.5 - 3) = -3.5, and with p2.x = 2 the upper is 2 +
  // (3.5 - 2) = 3.5. This needs p1 at or left of zero and p2 at or right of it.
  if (IsQTE_1) {
    at.x = ClampToRange(w.x + offset.x, p1.x - (kHalfRangeAcross - std::fabs(p1.x)),
                        p2.x + (kHalfRangeAcross - std::fabs(p2.x)));
  } else {
    // The points swap roles here: p2 is the lower one and p1 the upper.
    at.y = ClampToRange(w.y + offset.y, p2.y - (kHalfRangeUpDown - std::fabs(p2.y)),
                        p1.y + (kHalfRangeUpDown - std::fabs(p1.y)));
  }
  slider.SetPosition(at);
}

void QTESliderRailController::Inspect(engine::Inspector& inspector) const {
  inspector("offset", offset);
  inspector("isDragging", isDragging);
  inspector("IsQTE_1", IsQTE_1);
  inspector("isP", isP);
}
