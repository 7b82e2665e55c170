#pragma once

namespace app {

// SIGINT and SIGTERM ask the run to stop: the game loop ends after the frame it is in, so every
// save is finished and the engine shuts down as after its last frame.
class StopSignals {
 public:
  // Installs the handlers (once per process).
  static void Install();
  // A stop signal has arrived.
  static bool Requested();
  // Forgets an earlier signal (tests).
  static void Reset();
};

}  // namespace app
