#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class QTEController_1_2;

// The slider of a rail game, on "SliderRail". A press anywhere grabs it: it keeps its distance to
// the pointer while following it along its axis, within its range (±3.5 across, ±4 up and down,
// with the prompt points placed about the origin). Input counts only in the Tribunal phase while
// the game runs.
//
//   frame:      press         held, moved     release      held (no press)
//   isDragging: true          true            false        false
//   slider:     stays         follows         stays        stays
//   "SFX_点击":  once a press  -               -            -
//
// A hold whose release was not seen (the game was paused meanwhile) ends in the first frame the
// button is seen up, so the slider never follows a pointer that holds nothing.
class QTESliderRailController : public engine::Component {
 public:
  engine::Vector3 offset{};  // slider position minus pointer world point at the press
  bool isDragging = false;
  bool IsQTE_1 = true;  // true: across (QTE 1), false: up and down (QTE 2)
  engine::Ref<QTEController_1_2> qTEController;
  engine::Ref<engine::GameObject> _point_1;
  engine::Ref<engine::GameObject> _point_2;
  bool isP = false;  // the click sound has been played for this press

  static constexpr float kHalfRangeAcross = 3.5f;
  static constexpr float kHalfRangeUpDown = 4.0f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
};
