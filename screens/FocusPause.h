#pragma once

#include <optional>

#include "engine/core/Component.h"

// When the window loses focus or the app goes to the background, sound goes quiet; a meal under way (eating
// or in court) is paused as its pause button would, so it waits on the pause panel; on any other screen time
// stands still. When the player comes back, time runs again where nothing paused the meal; a paused meal
// stays on its pause panel until the player resumes it.
class FocusPause : public engine::Component {
 public:
  void Update() override;

  // What the platform's focus and background events mean to the game.
  void OnAway();
  void OnBack();
  bool away() const { return away_; }

  void Inspect(engine::Inspector& inspector) const override;

 private:
  bool away_ = false;
  bool pausedSound_ = false;              // this paused the mixer, so this resumes it
  std::optional<float> frozenTimeScale_;  // the time scale to give back, when this froze time
};
