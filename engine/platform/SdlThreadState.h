#pragma once

#include <SDL_thread.h>

namespace engine {

// SDL keeps state for every thread that calls it (its last error message, among others) and lets
// it go by itself only for threads it started. A thread of ours that calls SDL holds one of these
// for its whole run, so that state goes with the thread.
class SdlThreadState {
 public:
  SdlThreadState() = default;
  ~SdlThreadState() { SDL_TLSCleanup(); }
  SdlThreadState(const SdlThreadState&) = delete;
  SdlThreadState& operator=(const SdlThreadState&) = delete;
};

}  // namespace engine
