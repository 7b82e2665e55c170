/*
 * Forwards the game's requests to a skeleton, using track 0 alike for starting, clearing and
 * testing an animation. The loop flag is read at the moment an animation starts, so
 * SetAnimationLoop has to come before PlayAnimation. Without a skeleton the requests have no
 * visible effect.
 */
#include "screens/OstrelAnimationController.h"

#include "engine/core/Inspector.h"
#include "engine/skeleton/SkeletonAnimation.h"

// The value is stored even without a skeleton, so animationSpeed() reports what was last asked
// for.
void OstrelAnimationController::SetOstrelAimationSpeed(float animationSpeed) {
  _animationSpeed_Ostrel = animationSpeed;
  if (_skeletonAnimation) _skeletonAnimation->SetTimeScale(animationSpeed);
}

void OstrelAnimationController::SetSkin(const std::string& skinName) {
  if (_skeletonAnimation) _skeletonAnimation->SetSkin(skinName);
}

void OstrelAnimationController::SetOstrelSortingLayer(const std::string& sortingLayer, int sortingOrder) {
  if (!_skeletonAnimation) return;
  _skeletonAnimation->SetSortingLayerName(sortingLayer);
  _skeletonAnimation->SetSortingOrder(sortingOrder);
}

void OstrelAnimationController::PlayAnimation(const std::string& animationaName) {
  if (!_skeletonAnimation) return;
  engine::AnimationState* state = _skeletonAnimation->state();
  if (state == nullptr) return;
  if (animationaName.empty()) {
    state->ClearTrack(0);
    return;
  }
  // Name and loop setting must both match for the call to be skipped: if the same animation runs
  // unlooped and _isLoop has since become true, it is started again, now looping.
  const engine::TrackEntry* current = state->GetCurrent(0);
  if (current != nullptr && current->animationName == animationaName && current->loop == _isLoop) return;
  state->SetAnimation(0, animationaName, _isLoop);
}

// A missing skeleton or state reads as not complete, so true always stands for an animation that
// really ran.
bool OstrelAnimationController::OstrelAnimationIsComplete() const {
  if (!_skeletonAnimation) return false;
  const engine::AnimationState* state = _skeletonAnimation->state();
  return state != nullptr && state->IsComplete(0);
}

void OstrelAnimationController::Inspect(engine::Inspector& inspector) const {
  inspector("_animationSpeed_Ostrel", _animationSpeed_Ostrel);
  inspector("_isLoop", _isLoop);
  const engine::AnimationState* state = _skeletonAnimation ? _skeletonAnimation->state() : nullptr;
  const engine::TrackEntry* current = state != nullptr ? state->GetCurrent(0) : nullptr;
  // An empty name here stands for an empty track.
  inspector("animation", current != nullptr ? current->animationName : std::string());
  if (_skeletonAnimation && _skeletonAnimation->skeleton() != nullptr) {
    inspector("skin", _skeletonAnimation->skeleton()->skinName());
  }
}
