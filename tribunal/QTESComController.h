#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class QTEController_4;

// The dial of the turning game. While the pointer is held the dial points at it; turning it
// clockwise gathers degrees, and every full turn gathered is one goal step. The reference angle
// follows the pointer only on clockwise movement, so turning back adds nothing until the pointer
// is more than half a turn past the reference: then the shorter clockwise way back (under 180°)
// counts. The gathered rest and the reference carry over to the next showing.
//
//   frame:     press (+ held)    held, moved      release
//   "SFX_点击":  at the first held  -                -  (isP cleared)
//   dial:      points at pointer points at it     stays
//   gathered:  +clockwise δ      +clockwise δ     -
//
// Input counts only in the Tribunal phase while the game runs.
class QTESComController : public engine::Component {
 public:
  float totalRotation = 0.0f;   // degrees gathered toward the next step, 0 to under 360
  float lastFrameAngle = 0.0f;  // degrees: the pointer's angle at its last clockwise movement
  engine::Ref<QTEController_4> controller_4;
  bool isP = false;  // the click sound has been played for this hold

  // The signed shortest turn from `from` to `to`, degrees in (-180, 180]; negative is clockwise.
  static float SignedShortestAngle(float from, float to);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Inspect(engine::Inspector& inspector) const override;
};
