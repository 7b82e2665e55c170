#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;

// Runs the tweens of one engine: each frame, after tasks and before physics, every tween moves
// by its frame time in creation order, writes its value and, when done, calls its OnComplete.
// Game code starts tweens through the Tweens functions; this module is what they talk to.
class TweenSystem final : public EngineModule {
 public:
  // The current engine's tween module, or null (with an error in the log) when it has none.
  static TweenSystem* Current();

  TweenHandle Add(std::shared_ptr<Tween> tween);

  // By target (the object given when the tween was made: a GameObject for moves and scales,
  // the component for fades, the owner for float tweens). Each returns how many tweens it hit.
  int Kill(const Object& target, bool complete = false);
  int Pause(const Object& target);
  int Play(const Object& target);
  int Complete(const Object& target);
  bool IsTweening(const Object& target) const;

  // Tweens not yet ended (paused ones included).
  std::size_t activeCount() const;

  void OnAnimate(Engine& engine) override;

 private:
  template <class Fn>
  int ForTarget(const Object& target, Fn&& fn);

  std::vector<std::shared_ptr<Tween>> tweens_;  // creation order
};

}  // namespace engine
