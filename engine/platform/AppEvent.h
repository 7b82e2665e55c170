#pragma once

#include <cstdint>

namespace engine {

// What happened to the application as a whole, as the platform reports it. The game decides
// what each means (pause, save, mute); the renderer stops drawing while in the background.
enum class AppEvent : std::uint8_t {
  FocusLost,  // the window stopped receiving keys (held keys were released)
  FocusGained,
  WillEnterBackground,  // phones: the app is about to be hidden; stop drawing now
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground,  // drawing resumes
  LowMemory,
  Terminating,  // the system is ending the app
};

}  // namespace engine
