#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one of its named states at a time; each state shows a clip (or nothing, for a rest
// state such as "New State"). The AnimatorSystem moves it on every frame, after Update, in
// scaled time or, with useUnscaledTime, in real time (for menus shown while the game is
// paused). The first state added is where it starts.
class Animator : public Component {
 public:
  float speed = 1.0f;
  bool useUnscaledTime = false;

  // A clip may be null: the state then changes nothing.
  void AddState(std::string name, std::shared_ptr<const AnimationClip> clip);

  // Switches to the state, its clip at `normalizedTime` (0..1 of its length) and shows that
  // pose now. A negative time starts it from the beginning unless it is already the current
  // state, which then runs on undisturbed. An unknown name is reported and changes nothing.
  void Play(const std::string& stateName, float normalizedTime = -1.0f);

  // Empty before any state runs.
  const std::string& currentState() const;
  float stateTime() const { return time_; }  // seconds into the current clip
  float normalizedTime() const;
  // The current clip does not loop and has reached its end.
  bool isComplete() const;

  // Moves the current clip on by `seconds` and writes its pose.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };
  void ApplyPose();

  std::vector<State> states_;
  int current_ = -1;
  float time_ = 0.0f;
};

}  // namespace engine
