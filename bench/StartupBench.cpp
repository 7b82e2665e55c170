// Cold start: from exec of the real `carbcourt` (no options but a throwaway data folder, so it
// opens on the loading screen) to its first presented frame, beside BareFirstFrame, a bare SDL
// program that opens its window and renderer the same way and presents one frame. The two are
// started in turns in the same run, so load on a shared machine falls on both alike; each is
// timed until it writes "first frame presented" on stdout (the game does with
// --exit-after-first-frame). Needs a display: `./dev bench` runs it under Xvfb when there is none.
//
// The second benchmark puts the game beside BarePictureFrame, the bare program drawing the one
// full-screen picture the loading screen's first frame shows (its background): what is left of
// the ratio there is the engine's own start-up, the rest is the cost of that picture (on a
// software renderer such as llvmpipe, reading, uploading and drawing it take tens of ms).
//
// Between two starts the display server is left a moment to itself (outside the time): it tears
// down a window and its drawing buffers after the program that made them is gone, and a program
// started while it does so waits for it on every round trip of its own start (tens of ms under
// Xvfb), so without the pause each program would pay for the one before it.
//
// CARBCOURT_TRACE_START=$(date +%s%N) before the game or a bare program prints where its start
// goes ("start trace: <ms> <step>" lines on stderr); STARTUP_BENCH_GAME=PATH times another build
// of the game (one from before a change) in place of this tree's.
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
#include <thread>
#include <vector>

#include "BenchSetup.h"
#include "PairedTimer.h"

namespace {

// How long the display server is given after a program ends before the next one starts.
constexpr std::chrono::milliseconds kDisplaySettles{250};

// Runs `argv` and waits for its "first frame presented" line: the seconds from the start until
// that line, or a negative number (and the benchmark stopped with a message) when the program
// fails or stays silent. The process is then waited for, outside the time: how long a program
// takes to end after its first frame is no part of its start.
double RunToFirstFrame(benchmark::State& state, const std::vector<std::string>& argv) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int out = bench_support::StartWithPipedStdout(argv, pid);
  if (out < 0) {
    state.SkipWithError(("could not start " + argv[0]).c_str());
    return -1.0;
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
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(out);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::this_thread::sleep_for(kDisplaySettles);
  if (!presented) {
    state.SkipWithError((argv[0] + " presented no frame").c_str());
    return -1.0;
  }
  return seconds;
}

// The game's cold start in turns with `bare`, medians of each and their ratio.
void ColdStartBeside(benchmark::State& state, const std::vector<std::string>& bare) {
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("carbcourt-startup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  const char* other = std::getenv("STARTUP_BENCH_GAME");
  const std::vector<std::string> game = {other != nullptr && *other != '\0' ? other : CARBCOURT_BINARY,
                                         "--data-dir", data.string(), "--exit-after-first-frame"};
  // One of each first, untimed: the files they read are then in the page cache for both.
  if (RunToFirstFrame(state, game) < 0.0 || RunToFirstFrame(state, bare) < 0.0) return;
  PairedTimer timer;
  bool ok = true;
  auto timed = [&](const std::vector<std::string>& argv) {
    double seconds = ok ? RunToFirstFrame(state, argv) : 0.0;
    ok = ok && seconds >= 0.0;
    return ok ? seconds : 0.0;
  };
  timer.RunSelfTimed(
      state, [&] { return timed(game); }, [&] { return timed(bare); });
  if (ok) timer.Report(state, "ms", 1e3);
  std::filesystem::remove_all(data);
}

void BM_ColdStartToFirstFrame(benchmark::State& state) { ColdStartBeside(state, {BARE_FIRST_FRAME_BINARY}); }

void BM_ColdStartBesideTheBackgroundPicture(benchmark::State& state) {
  ColdStartBeside(state, {BARE_PICTURE_FRAME_BINARY, CARBCOURT_SOURCE_DIR "/assets/UI/LoadBackground.jpg"});
}

}  // namespace

BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ColdStartBesideTheBackgroundPicture)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
