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
// The third, BM_FirstFrameByWhatItDraws, is the graphics driver alone: what a first frame costs
// by what it draws (a clear, the background unfiltered or filtered, the spinner over it, no clear
// under it), from bench/bare/FirstFrameStates.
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

// Runs the FirstFrameStates program for one kind of first frame and reads its "frame N ms X"
// lines: the times of its three frames, or an empty list (and the benchmark stopped with a
// message) when it fails.
std::vector<double> FrameTimes(benchmark::State& state, const std::string& kind) {
  pid_t pid = 0;
  int out = bench_support::StartWithPipedStdout({FIRST_FRAME_STATES_BINARY, kind}, pid);
  if (out < 0) {
    state.SkipWithError("could not start FirstFrameStates");
    return {};
  }
  std::string seen;
  char buffer[4096];
  for (ssize_t n = 0; (n = ::read(out, buffer, sizeof buffer)) > 0;)
    seen.append(buffer, static_cast<std::size_t>(n));
  ::close(out);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::this_thread::sleep_for(kDisplaySettles);
  std::vector<double> times;
  std::istringstream lines(seen);
  for (std::string line; std::getline(lines, line);) {
    int frame = 0;
    double ms = 0.0;
    if (std::sscanf(line.c_str(), "frame %d ms %lf", &frame, &ms) == 2) times.push_back(ms);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || times.size() != 3) {
    state.SkipWithError(("FirstFrameStates " + kind + " drew no three frames").c_str());
    return {};
  }
  return times;
}

double MedianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// What the driver's first frame costs by what it draws (see bench/bare/FirstFrameStates.cpp),
// each kind started in turns; medians in ms. `second_after_clear_ms` is the loading screen's set
// drawn in the second frame after a first that only cleared; `steady_ms` its third frame.
void BM_FirstFrameByWhatItDraws(benchmark::State& state) {
  const std::vector<std::pair<std::string, std::string>> kinds = {{"clear", "clear_ms"},
                                                                  {"b", "unfiltered_picture_ms"},
                                                                  {"B", "filtered_blended_picture_ms"},
                                                                  {"bs", "loading_screen_ms"},
                                                                  {"bs-bare", "loading_screen_unclear_ms"}};
  std::map<std::string, std::vector<double>> firstFrames;
  std::vector<double> secondAfterClear;
  std::vector<double> steady;
  for (auto _ : state) {
    double total = 0.0;
    for (const auto& [kind, counter] : kinds) {
      std::vector<double> times = FrameTimes(state, kind);
      if (times.empty()) return;
      firstFrames[counter].push_back(times[0]);
      if (kind == "clear") secondAfterClear.push_back(times[1]);
      if (kind == "bs") steady.push_back(times[2]);
      total += times[0];
    }
    state.SetIterationTime(total / 1e3);
  }
  for (const auto& [counter, times] : firstFrames) state.counters[counter] = MedianOf(times);
  state.counters["second_after_clear_ms"] = MedianOf(secondAfterClear);
  state.counters["steady_ms"] = MedianOf(steady);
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
BENCHMARK(BM_FirstFrameByWhatItDraws)->Iterations(9)->Unit(benchmark::kMillisecond)->UseManualTime();
