#include "app/StopSignals.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a blocking read or write goes on; the loop checks between frames
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopSignals::Requested() { return stopRequested != 0; }

void StopSignals::Reset() { stopRequested = 0; }

}  // namespace app
