#pragma once

namespace engine {

// Static view of the running engine's frame clock, as game code reads it.
class Time {
 public:
  static float deltaTime();          // scaled seconds of this frame (0 while paused)
  static float unscaledDeltaTime();  // real seconds of this frame
  static double time();              // scaled seconds since start-up
  static double unscaledTime();      // real seconds since start-up
  static double realtimeSinceStartup();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
