#pragma once

#include "engine/core/Math.h"

namespace engine {

// How the 2D physics of every scene is simulated. Lengths are world units (what transforms use).
struct PhysicsSettings {
  // World units per second squared.
  Vector2 gravity{0.0f, -9.81f};
  // Seconds of scaled time per step. The world never steps with any other length, so a run on the
  // fixed clock is reproducible and a frame at the target rate makes exactly one step.
  float fixedTimeStep = 1.0f / 60.0f;
  // Most steps one frame may take; time beyond that is dropped, so a stall never makes the game
  // spend the next frames catching up.
  int maxStepsPerFrame = 4;
  // Solver passes per step: more velocity passes make stacks stiffer, more position passes
  // push overlapping shapes apart sooner.
  int velocityIterations = 8;
  int positionIterations = 3;
  // Box2D lengths per world unit. Box2D's tolerances are fixed in its own units (contact slop
  // 0.005, bounding boxes grown by 0.1 for the broad phase, sleep below 0.01 units per second):
  // with grains a few hundredths of a world unit across, scale 1 makes the grown boxes larger
  // than the grains and floods the broad phase with candidate pairs (a settling bowl of 500
  // grains: 22k contacts, 21 ms a step). Scaling up shrinks that (scale 2: 8.6k contacts,
  // 2.6 ms), but it also scales gravity and the solver's jitter against the fixed sleep
  // threshold: at scale 4 such a pile never falls asleep. 2 keeps piles able to sleep.
  // Box2D also moves a body at most 2 of its units per step: 120 / physicsScale world units per
  // second at 60 steps a second.
  float physicsScale = 2.0f;
  // Bodies at rest for half a second fall asleep and cost nothing until something touches them.
  bool allowSleep = true;
};

}  // namespace engine
