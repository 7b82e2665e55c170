#pragma once

#include "engine/core/Object.h"
#include "tribunal/QTEController.h"

namespace engine {
class GameObject;
}

// The two rail games: drag the slider to the shown prompt point, then to the other one and back.
// "自我暗示_疑虑" runs horizontally (point 1 left, point 2 right), "努力呼吸_喝水" vertically
// (point 1 up, point 2 down). Each arrival at the shown point is one goal step, at most one a
// frame; passing the hidden point counts nothing.
class QTEController_1_2 : public QTEController {
 public:
  engine::Ref<engine::GameObject> _sliderRail;     // "SliderRail"
  engine::Ref<engine::GameObject> _promptPoint_1;  // "PromptPoint/1"
  engine::Ref<engine::GameObject> _promptPoint_2;  // "PromptPoint/2"

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Shows one of the two points at random (first showing only; later ones keep the shown one).
  void SetPromptPoint();
  void QTE_1();
  void QTE_2();

  void Inspect(engine::Inspector& inspector) const override;

 private:
  // Hides the reached point and shows the other; one goal step.
  void Reach(engine::GameObject& reached, engine::GameObject& next);
};
