#pragma once

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;

// Moves every enabled animator on once per frame, after Update and the tasks.
class AnimatorSystem final : public EngineModule {
 public:
  void OnAnimate(Engine& engine) override;

  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> running_;  // the frame's copy of animators_, kept between frames
};

}  // namespace engine
