// Cold start: from exec of the real `carbcourt` (no options but a throwaway data folder, so it
// opens on the loading screen) to its first presented frame, beside BareFirstFrame, a bare SDL
// program that opens its window and renderer the same way and presents one frame. The two are
// started in turns in the same run, so load on a shared machine falls on both alike; each is
// timed until it writes "first frame presented" on stdout (the game does with
// --exit-after-first-frame). Needs a display: `./dev bench` runs it under Xvfb when there is none.
//
//   ./build/release/bench/StartupBench

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "PairedTimer.h"

namespace {

// Runs `argv` and waits for its "first frame presented" line; the process is then waited for
// (not timed). Stops the benchmark with a message when the program fails or stays silent.
bool RunToFirstFrame(benchmark::State& state, const std::vector<std::string>& argv) {
  pid_t pid = 0;
  int out = bench_support::StartWithPipedStdout(argv, pid);
  if (out < 0) {
    state.SkipWithError(("could not start " + argv[0]).c_str());
    return false;
  }
  std::string seen;
  bool presented = false;
  char buffer[4096];
  while (!presented) {
    pollfd p{out, POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) break;
    ssize_t n = ::read(out, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
    presented = seen.find("first frame presented") != std::string::npos;
  }
  ::close(out);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!presented) state.SkipWithError((argv[0] + " presented no frame").c_str());
  return presented;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("carbcourt-startup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  const std::vector<std::string> game = {CARBCOURT_BINARY, "--data-dir", data.string(),
                                         "--exit-after-first-frame"};
  const std::vector<std::string> bare = {BARE_FIRST_FRAME_BINARY};
  // One of each first, untimed: the files they read are then in the page cache for both.
  if (!RunToFirstFrame(state, game) || !RunToFirstFrame(state, bare)) return;
  PairedTimer timer;
  bool ok = true;
  timer.Run(
      state, [&] { ok = ok && RunToFirstFrame(state, game); },
      [&] { ok = ok && RunToFirstFrame(state, bare); });
  if (ok) timer.Report(state, "ms", 1e3);
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond)->UseManualTime();
