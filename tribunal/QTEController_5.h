#pragma once

#include "engine/core/Object.h"
#include "tribunal/QTEController.h"

namespace engine {
class GameObject;
class Task;
}  // namespace engine

// The cursor game ("发呆_想象未来"): a cursor sweeps between two turning points, fast toward the
// centre and slow toward the ends; one press stops it. Within 1.05 of the hit area's x (1.05
// exactly included) the game is won, otherwise the court is lost a second later. Any key counts
// as the press while the cursor is at speed 1 or more; the pointer button always does. It has no
// time-out: its time label runs down to "0" and waits there.
//
//   frame:       lead-in       running         press (hit)           press (miss)
//   cursor:      waits at 0    sweeps          stops, speed 0        stops, speed 0
//   state:       presses       -               IsGoalCount,          shake; 1 s later
//                ignored                       "SFX_完美", 0.5 s on   "QTEFAILED"
class QTEController_5 : public QTEController {
 public:
  engine::Ref<engine::GameObject> _promptPoint_1;   // "<game>/Background/1": left end of the hit range
  engine::Ref<engine::GameObject> _promptPoint_2;   // "<game>/Background/2": right end
  engine::Ref<engine::GameObject> _promptPoint_11;  // the cursor's left turning point
  engine::Ref<engine::GameObject> _promptPoint_22;  // its right turning point
  engine::Ref<engine::GameObject> _hitArea;         // "<game>/HitArea"
  engine::Ref<engine::GameObject> _cursor;          // "<game>/Cursor"
  bool IsGoalCount = false;                         // the hit has been made
  bool _isMovingRight = true;                       // kept from one showing to the next
  float _minSpeed = 1.0f;                           // world units per second
  float _maxSpeed = 5.0f;
  float _cursorSpeed = 5.0f;
  float _speedTransitionRate = 2.0f;  // how fast the speed eases toward its target, per second
  bool isDOWN = false;                // the one press has been made

  static constexpr const char* kGameContainer = "Game";
  static constexpr float kHitDistance = 1.05f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetHitArea();
  void AdjustCursorSpeed();
  void MoveCursor();
  engine::Task ShowGameFailedPanel();

  void Inspect(engine::Inspector& inspector) const override;
};
