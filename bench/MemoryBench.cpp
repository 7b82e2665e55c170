// Memory of the game's screens in a window: the real `carbcourt` on the loading screen, the main
// menu (opened straight, and reached through the loading screen) and the play scene of the largest level
// ("登仙", the most grains), each run for a short while and ended with --memory-report, with a sound device
// (SDL's dummy driver unless SDL_AUDIODRIVER names another). Prints, per screen, what the engine reports
// (texture memory, text's share of it, pixels held in main memory, decoded sounds) beside the process's
// current and peak resident size, beside two baselines: the peak resident size of BareFirstFrame, a bare SDL
// window with the same renderer ("beyond_bare": the resident size less texture memory, which a software
// renderer keeps in main memory, less the bare window), and that of BareDrawnFrames, a bare SDL program
// drawing textured and untextured geometry with the game's blend modes and clipping over 60 frames, less its
// own pictures ("beyond_drawing": what the game holds beyond what drawing costs any program on this driver,
// whose compiled shaders a window that only clears never needs). Needs a display: `./dev bench` runs it under
// Xvfb when there is none.
//
//   ./build/release/bench/MemoryBench

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSetup.h"

namespace {

// Runs `argv` to its end and returns what it wrote on stdout; empty when it could not start.
std::string Output(const std::vector<std::string>& argv) {
  pid_t pid = 0;
  int out = bench_support::StartWithPipedStdout(argv, pid);
  if (out < 0) return {};
  std::string text;
  char buffer[65536];
  ssize_t n = 0;
  while ((n = ::read(out, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}

double Megabytes(const nlohmann::json& bytes) { return bytes.get<double>() / (1024.0 * 1024.0); }

// What a bare program said of itself: its peak resident size and the bytes of its pictures.
struct Bare {
  double peak = 0.0;  // MB
  double textures = 0.0;
};

Bare RunBare(const char* binary) {
  std::istringstream lines(Output({binary}));
  Bare bare;
  const std::string peak = "peak resident bytes ";
  const std::string textures = "texture bytes ";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(peak, 0) == 0) bare.peak = std::stod(line.substr(peak.size())) / (1024.0 * 1024.0);
    if (line.rfind(textures, 0) == 0)
      bare.textures = std::stod(line.substr(textures.size())) / (1024.0 * 1024.0);
  }
  return bare;
}

void BM_ScreenMemory(benchmark::State& state, std::vector<std::string> screen) {
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("carbcourt-memory-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::vector<std::string> argv = {CARBCOURT_BINARY, "--data-dir", data.string(), "--memory-report"};
  // The game as players run it, with a sound device (SDL's dummy one where there is no other),
  // so that its sounds are decoded and mixed.
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  argv.insert(argv.end(), screen.begin(), screen.end());
  nlohmann::json memory;
  Bare window;
  Bare drawing;
  for (auto _ : state) {
    std::istringstream lines(Output(argv));
    std::string line;
    while (std::getline(lines, line)) {
      auto parsed = nlohmann::json::parse(line, nullptr, false);
      if (!parsed.is_discarded() && parsed.contains("memory")) memory = parsed["memory"];
    }
    window = RunBare(BARE_FIRST_FRAME_BINARY);
    drawing = RunBare(BARE_DRAWN_FRAMES_BINARY);
  }
  std::filesystem::remove_all(data);
  if (memory.is_null()) {
    state.SkipWithError("the game wrote no memory report");
    return;
  }
  const nlohmann::json& textures = memory["textures"];
  const nlohmann::json& process = memory["process"];
  state.counters["engine_MB"] = Megabytes(memory["bytes"]);
  state.counters["textures_MB"] = Megabytes(textures["bytes"]);
  state.counters["text_MB"] = Megabytes(textures["text"]);
  state.counters["held_MB"] = Megabytes(textures["held"]);
  state.counters["pages"] = static_cast<double>(textures["pages"].size());
  state.counters["sounds_MB"] = Megabytes(memory["sounds"]["bytes"]);
  state.counters["rss_MB"] = Megabytes(process["rss"]);
  state.counters["peak_rss_MB"] = Megabytes(process["peakRss"]);
  state.counters["bare_peak_rss_MB"] = window.peak;
  // What the process holds beyond its texture memory, over what a bare window holds: now, and
  // at the peak (against the texture memory of the frame that reached it).
  const double now = Megabytes(process["rss"]) - Megabytes(textures["bytes"]);
  const double peak = Megabytes(process["peakBeyondTextures"]);
  state.counters["beyond_bare_MB"] = now - window.peak;
  state.counters["peak_beyond_bare_MB"] = peak - window.peak;
  // The same over a bare program drawing as the game draws (its own pictures taken off too):
  // what the game holds beyond what drawing with this driver costs any program.
  const double drawn = drawing.peak - drawing.textures;
  state.counters["bare_drawing_peak_rss_MB"] = drawing.peak;
  state.counters["bare_drawing_beyond_textures_MB"] = drawn;
  state.counters["beyond_drawing_MB"] = now - drawn;
  state.counters["peak_beyond_drawing_MB"] = peak - drawn;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ScreenMemory, Load, std::vector<std::string>{"--frames", "30"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenMemory, Main, std::vector<std::string>{"--scene", "Main", "--frames", "60"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The menu as players reach it: through the loading screen, with what it read ahead and warmed
// up (every sound decoded, the tables' glyphs on their pages).
BENCHMARK_CAPTURE(BM_ScreenMemory, Main_AfterLoading, std::vector<std::string>{"--frames", "300"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenMemory, GamePlay_登仙,
                  std::vector<std::string>{"--level", "登仙", "--frames", "240"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
