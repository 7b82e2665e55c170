/*
 * Sweeps a cursor back and forth and judges a single press by its distance from a randomly placed
 * hit area. Each Update first runs the base countdown, then eases the speed, moves the cursor and
 * looks for the press. Since the base passes no judgement when Is5 is set, MoveCursor starts the
 * win or loss task itself. IsStart opens play, isDOWN closes it after the press, and IsGoalCount
 * marks a hit.
 */
#include "tribunal/QTEController_5.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tribunal/CourtServices.h"

namespace {
constexpr float kShownSpeed = 5.0f;  // the cursor's speed each time the game is shown
}

// The turning points _promptPoint_11 and _promptPoint_22 aren't looked up here; until they are
// set, MoveCursor does nothing.
void QTEController_5::Awake() {
  QTEController::Awake();
  if (engine::GameObject* game = gameObject().FindChild(kGameContainer)) {
    _promptPoint_1 = game->FindChild("Background/1");
    _promptPoint_2 = game->FindChild("Background/2");
    _hitArea = game->FindChild("HitArea");
    _cursor = game->FindChild("Cursor");
  }
}

void QTEController_5::OnEnable() {
  QTEController::OnEnable();
  SetHitArea();
  _cursorSpeed = kShownSpeed;
  if (_cursor) _cursor->transform().SetPosition({0.0f, 1.0f, 0.0f});
  IsGoalCount = false;
  isDOWN = false;
}

void QTEController_5::OnDisable() { IsGoalCount = false; }

void QTEController_5::Update() {
  QTEGameCountDown();
  // Outside the Tribunal phase the cursor and the press stop, but the countdown above has already
  // run.
  if (!court::InTribunalSession()) return;
  AdjustCursorSpeed();
  MoveCursor();
}

void QTEController_5::SetHitArea() {
  if (!_hitArea || !_promptPoint_1 || !_promptPoint_2) return;
  engine::Vector3 at = _hitArea->transform().position();
  at.x = engine::Random::Range(_promptPoint_1->transform().position().x,
                               _promptPoint_2->transform().position().x);
  _hitArea->transform().SetPosition(at);
}

// Runs during the lead-in too. The cursor then waits at x 0, which counts as not heading for the
// centre, so with the default fields the speed falls from 5 to about 1.4 before the first move.
void QTEController_5::AdjustCursorSpeed() {
  if (IsGoalCount || !_cursor) return;
  const float x = _cursor->transform().position().x;
  const bool towardCentre = (_isMovingRight && x < 0.0f) || (!_isMovingRight && x > 0.0f);
  const float target = towardCentre ? _maxSpeed : _minSpeed;
  // Covers a share of the remaining gap each frame: from 5 toward 1 with a 0.02 s frame and rate
  // 2, the share is 0.04 and the speed becomes 4.84. The clamp keeps a long frame from
  // overshooting the target.
  _cursorSpeed +=
      (target - _cursorSpeed) * std::clamp(engine::Time::deltaTime() * _speedTransitionRate, 0.0f, 1.0f);
}

void QTEController_5::MoveCursor() {
  if (!IsStart || isDOWN || !_cursor || !_promptPoint_11 || !_promptPoint_22) return;
  engine::Transform& cursor = _cursor->transform();
  engine::Vector3 at = cursor.position();
  const float target = (_isMovingRight ? _promptPoint_22 : _promptPoint_11)->transform().position().x;
  const float step = _cursorSpeed * engine::Time::deltaTime();
  // Lands exactly on the target when it is within one step, which is what makes the equality test
  // below dependable. At 3.95 with a step of 0.1 and a target of 4, the cursor stops at 4 and
  // turns round.
  at.x = std::fabs(target - at.x) <= step ? target : at.x + (target > at.x ? step : -step);
  cursor.SetPosition(at);
  if (at.x == target) _isMovingRight = !_isMovingRight;

  const bool pressed =
      (_cursorSpeed >= 1.0f && engine::Input::anyKeyDown()) || engine::Input::GetPointerDown();
  if (!pressed) return;
  _cursorSpeed = 0.0f;
  // After a miss this flag alone holds the cursor still, because AdjustCursorSpeed goes on raising
  // the speed while IsGoalCount is false.
  isDOWN = true;
  court::PlaySFX("SFX_QTE", "SFX_点击");
  const float h = _hitArea ? _hitArea->transform().position().x : 0.0f;
  if (IsGoalCount) return;
  // A hit area at x 2 accepts 0.95 to 3.05. Without a hit area the range is centred on 0.
  if (at.x >= h - kHitDistance && at.x <= h + kHitDistance) {
    IsGoalCount = true;
    // Stops the base countdown, so the label freezes on a hit; after a miss it runs on.
    _isComlect = true;
    StartTask(GameSettlement());
    court::PlaySFX("SFX_法庭", "SFX_完美");
  } else {
    ShakeObject();
    StartTask(ShowGameFailedPanel());
  }
}

// Not a coroutine itself: it hands on the base task, which waits and then reports the loss.
engine::Task QTEController_5::ShowGameFailedPanel() { return ShownQTEResult(); }

void QTEController_5::Inspect(engine::Inspector& inspector) const {
  QTEController::Inspect(inspector);
  inspector("IsGoalCount", IsGoalCount);
  inspector("_isMovingRight", _isMovingRight);
  inspector("_minSpeed", _minSpeed);
  inspector("_maxSpeed", _maxSpeed);
  inspector("_cursorSpeed", _cursorSpeed);
  inspector("_speedTransitionRate", _speedTransitionRate);
  inspector("isDOWN", isDOWN);
  if (_cursor) inspector("cursorPosition", _cursor->transform().position());
  if (_hitArea) inspector("hitAreaPosition", _hitArea->transform().position());
}
