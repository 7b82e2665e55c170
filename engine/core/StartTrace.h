#pragma once

namespace engine {

// Marks on the way from launch to the first frame, for finding where a cold start spends its
// time. Off unless CARBCOURT_TRACE_START holds the launch time in nanoseconds since the epoch
// (what `date +%s%N` prints); then each mark writes "start trace: <ms since launch> <what>" on
// stderr. Safe to call from any thread.
class StartTrace {
 public:
  static void Mark(const char* what);
};

}  // namespace engine
