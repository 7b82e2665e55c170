/*
 * Turns the slider's position into goal steps. Start shows one of two prompt points, and each
 * Update compares the slider with the shown one; on arrival Reach swaps the points and raises
 * GoalCount, which the base class judges. The slider is only read during play, so whatever drags
 * it lives elsewhere.
 */
#include "tribunal/QTEController_1_2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"

void QTEController_1_2::Awake() {
  QTEController::Awake();
  _sliderRail = gameObject().FindChild("SliderRail");
  _promptPoint_1 = gameObject().FindChild("PromptPoint/1");
  _promptPoint_2 = gameObject().FindChild("PromptPoint/2");
}

// Brings the slider back to the middle for each showing, while the shown point stays as the last
// showing left it.
void QTEController_1_2::OnEnable() {
  QTEController::OnEnable();
  if (_sliderRail) _sliderRail->transform().SetPosition({0.0f, 0.0f, -1.0f});
}

void QTEController_1_2::Start() {
  QTEController::Start();
  SetPromptPoint();
}

void QTEController_1_2::Update() {
  // The base judges before this frame's arrival is counted, so the last step needed wins one frame
  // later, and only if time hasn't run out by then.
  QTEGameCountDown();
  if (QTEName == "自我暗示_疑虑") {
    QTE_1();
  } else if (QTEName == "努力呼吸_喝水") {
    QTE_2();
  }
}

void QTEController_1_2::SetPromptPoint() {
  if (!_promptPoint_1 || !_promptPoint_2) return;
  // Hiding both first leaves exactly one point active, whatever the scene had set. Reach keeps it
  // so, and the checks below rely on it.
  _promptPoint_1->SetActive(false);
  _promptPoint_2->SetActive(false);
  (engine::Random::Range(0, 2) == 0 ? _promptPoint_1 : _promptPoint_2)->SetActive(true);
}

// Going past the point counts as well: with point 1 at x -3, a slider at -3.2 has arrived. Resting
// there adds nothing more, since the reached point is now hidden.
void QTEController_1_2::QTE_1() {
  if (!_sliderRail || !_promptPoint_1 || !_promptPoint_2) return;
  const float x = _sliderRail->transform().position().x;
  if (_promptPoint_1->activeSelf() && x <= _promptPoint_1->transform().position().x) {
    Reach(*_promptPoint_1, *_promptPoint_2);
  } else if (_promptPoint_2->activeSelf() && x >= _promptPoint_2->transform().position().x) {
    Reach(*_promptPoint_2, *_promptPoint_1);
  }
}

// The comparisons are the other way round from QTE_1 because point 1 is the upper one, where y is
// larger.
void QTEController_1_2::QTE_2() {
  if (!_sliderRail || !_promptPoint_1 || !_promptPoint_2) return;
  const float y = _sliderRail->transform().position().y;
  if (_promptPoint_1->activeSelf() && y >= _promptPoint_1->transform().position().y) {
    Reach(*_promptPoint_1, *_promptPoint_2);
  } else if (_promptPoint_2->activeSelf() && y <= _promptPoint_2->transform().position().y) {
    Reach(*_promptPoint_2, *_promptPoint_1);
  }
}

void QTEController_1_2::Reach(engine::GameObject& reached, engine::GameObject& next) {
  reached.SetActive(false);
  next.SetActive(true);
  GoalCount += 1;
}

void QTEController_1_2::Inspect(engine::Inspector& inspector) const {
  QTEController::Inspect(inspector);
  if (_sliderRail) inspector("sliderPosition", _sliderRail->transform().position());
  // Reads 2 also when point 1 is missing, so it doesn't prove that point 2 is shown.
  inspector("promptPoint", _promptPoint_1 && _promptPoint_1->activeSelf() ? 1 : 2);
  if (_promptPoint_1) inspector("promptPoint_1", _promptPoint_1->transform().position());
  if (_promptPoint_2) inspector("promptPoint_2", _promptPoint_2->transform().position());
}
