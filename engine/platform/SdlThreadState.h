#pragma once

#include <SDL_cpuinfo.h>
#include <SDL_thread.h>

namespace engine {

// SDL keeps state for every thread that calls it (its last error message, among others) and lets
// it go by itself only for threads it started. A thread of ours that calls SDL holds one of these
// for its whole run, so that state goes with the thread.
//
// SDL also fills its table of the processor's features (SSE2 and the like) at its first use,
// without a lock: two threads reaching it together can leave it without SSE2 for the rest of the
// run, and then SDL finds no sample converter and every later music file fails to decode. The
// thread that starts ours fills it first, with PrepareSdlForThreads().
class SdlThreadState {
 public:
  // Call on the starting thread before starting a thread that calls SDL.
  static void PrepareSdlForThreads() { SDL_HasSSE2(); }

  SdlThreadState() = default;
  ~SdlThreadState() { SDL_TLSCleanup(); }
  SdlThreadState(const SdlThreadState&) = delete;
  SdlThreadState& operator=(const SdlThreadState&) = delete;
};

}  // namespace engine
