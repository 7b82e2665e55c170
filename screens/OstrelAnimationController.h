#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

// The diner's skeleton as the game drives it: one animation at a time on the main track, a
// loop setting that applies to every animation started from then on, skins and speed.
class OstrelAnimationController : public engine::Component {
 public:
  // Designer-set: the skeleton, and the loop setting it was given in the scene.
  engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
  bool _isLoop = false;

  void SetOstrelAimationSpeed(float animationSpeed);
  // The skin, with every slot back to its setup attachment.
  void SetSkin(const std::string& skinName);
  void SetOstrelSortingLayer(const std::string& sortingLayer, int sortingOrder);
  void SetAnimationLoop(bool isLoop) { _isLoop = isLoop; }
  // Starts the animation on the main track, unless it is already current there with the same
  // loop setting (then it runs on undisturbed, so calling this every frame is harmless). An
  // empty name clears the track; an unknown one starts nothing.
  void PlayAnimation(const std::string& animationaName);
  // The main track has an animation and it has played to its end at least once.
  bool OstrelAnimationIsComplete() const;

  float animationSpeed() const { return _animationSpeed_Ostrel; }
  void Inspect(engine::Inspector& inspector) const override;

 private:
  float _animationSpeed_Ostrel = 1.0f;
};
