/*
 * Polls the pointer and three keys, adds a step to the parent's QTEController_3 for a new press
 * and switches the pictures to match. isMouseDown carries the hold from frame to frame, so presses
 * and releases are handled in turn. Update does nothing unless Awake has found the controller and
 * its IsStart is set.
 */
#include "tribunal/QTESButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/input/Input.h"
#include "tribunal/CourtServices.h"
#include "tribunal/QTEController_3.h"

namespace {

constexpr engine::KeyCode kPressKeys[] = {engine::KeyCode::Space, engine::KeyCode::Return,
                                          engine::KeyCode::GamepadA};

bool PressWentDown() {
  if (engine::Input::GetPointerDown()) return true;
  for (engine::KeyCode key : kPressKeys) {
    if (engine::Input::GetKeyDown(key)) return true;
  }
  return false;
}

bool PressWentUp() {
  // The release of one input ends the hold even while another stays down: with Space and Return
  // both held, letting go of Return shows the released picture.
  if (engine::Input::GetPointerUp()) return true;
  for (engine::KeyCode key : kPressKeys) {
    if (engine::Input::GetKeyUp(key)) return true;
  }
  return false;
}

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void QTESButtonController::Awake() {
  if (engine::GameObject* parent = gameObject().parent())
    _controller_3 = parent->GetComponent<QTEController_3>();
}

// Without this reset a button hidden in mid-hold would come back pressed, and its first new press
// would not count.
void QTESButtonController::OnEnable() {
  ChangeImage("Up");
  isMouseDown = false;
}

void QTESButtonController::Start() {
  const bool isCN = court::IsCNLanguage();
  ShowObject(cn, isCN);
  ShowObject(jp, !isCN);
}

void QTESButtonController::Update() {
  if (!court::InTribunalSession() || !_controller_3 || !_controller_3->IsStart) return;
  if (!isMouseDown && PressWentDown()) {
    _controller_3->GoalCount += 1;
    ChangeImage("Down");
    court::PlaySFX("SFX_QTE", "SFX_点击按钮");
    isMouseDown = true;
  }
  // Not "else": a tap pressed and released within one frame ends its hold in that frame, or the
  // next press would go uncounted.
  if (isMouseDown && PressWentUp()) {
    ChangeImage("Up");
    isMouseDown = false;
  }
}

// Both languages' pictures are switched together, so no language check is needed here. A string
// other than "Down" or "Up" hides all four.
void QTESButtonController::ChangeImage(const std::string& action) {
  const bool down = action == "Down";
  const bool up = action == "Up";
  ShowObject(_downImageCN, down);
  ShowObject(_downImageJP, down);
  ShowObject(_upImageCN, up);
  ShowObject(_upImageJP, up);
}

void QTESButtonController::Inspect(engine::Inspector& inspector) const {
  inspector("isMouseDown", isMouseDown);
  inspector("pressed", _downImageCN && _downImageCN->activeSelf());
}
