#pragma once

// What the benchmarks build their engines, scenes and child programs from.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assembly/BuildEngine.h"
#include "engine/assembly/EngineDevicesDef.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/GameScenes.h"
#include "session/GameTables.h"

extern char** environ;

namespace bench_support {

// Devices for a headless engine on the fixed 1/60 s clock with the given seed, reading the source
// tree's assets wherever the benchmark is started from. The log stays off stderr from here on:
// lines printed while timing would be timed too.
inline engine::EngineDevicesDef QuietDevices(std::uint64_t seed) {
  engine::Logger::Instance().SetStderrSink(false);
  engine::EngineDevicesDef devices;
  devices.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
  devices.seed = seed;
  devices.assetsFolder = CARBCOURT_SOURCE_DIR "/assets";
  return devices;
}

// The game's engine from `devices`, with the game's sound backend (silent when no device opens);
// every scene of the game is registered to start as `start` says, with `tables` read from the
// source tree's data.
inline std::unique_ptr<engine::Engine> BuildGame(engine::EngineDevicesDef devices, GameTables& tables,
                                                 const scenes::GameStart& start) {
  devices.audio = engine::AudioSystem::CreateBackend(false);
  std::unique_ptr<engine::Engine> built = engine::BuildEngine(std::move(devices));
  scenes::RegisterGameScenes(built->scenes(), tables, start);
  engine::Assets::SetTablesDirectory(CARBCOURT_SOURCE_DIR "/data");
  tables.Import(GameTables::DefaultDataDir());
  return built;
}

// The scene's main camera, looking from z = -10 at the origin.
inline engine::GameObject& AddMainCamera(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateRoot("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  camera.AddComponent<engine::Camera>();
  return camera;
}

// A screen-space canvas at the scene's root.
inline engine::GameObject& AddCanvas(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateRoot("Canvas");
  canvas.AddRectTransform();
  canvas.AddComponent<engine::Canvas>();
  return canvas;
}

// A label on `canvas`, its top-left corner `topLeft` canvas units from the canvas's top-left.
inline engine::Text& AddLabel(engine::GameObject& canvas, engine::Vector2 topLeft, engine::Vector2 size) {
  engine::GameObject& o = canvas.CreateChild("label");
  engine::RectTransform& rt = o.AddRectTransform();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 1.0f};
  rt.anchoredPosition = {topLeft.x, -topLeft.y};
  rt.sizeDelta = size;
  return o.AddComponent<engine::Text>();
}

// Whether there is a display to open a window on.
inline bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Ends the benchmark with `why` (its loop still has to be entered once).
inline void Skip(benchmark::State& state, const std::string& why) {
  state.SkipWithError(why.c_str());
  for (auto _ : state) {
  }
}

// False, and the benchmark skipped, when there is no display.
inline bool DisplayOrSkip(benchmark::State& state) {
  if (HasDisplay()) return true;
  Skip(state, "no display: run under xvfb-run");
  return false;
}

// How long `work` took, in milliseconds.
template <class Work>
double Milliseconds(Work&& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The "median_ms" and "p95_ms" counters of frame times in milliseconds, their names after
// `prefix` (sorts them).
inline void ReportFrames(benchmark::State& state, std::vector<double>& frames,
                         const std::string& prefix = "") {
  std::sort(frames.begin(), frames.end());
  state.counters[prefix + "median_ms"] = frames[frames.size() / 2];
  state.counters[prefix + "p95_ms"] = frames[frames.size() * 95 / 100];
}

// Runs `frame` `warmUp` times untimed, then once per benchmark iteration, timed; reports the
// frames as ReportFrames does.
template <class Frame>
void TimeFrames(benchmark::State& state, int warmUp, Frame&& frame) {
  for (int i = 0; i < warmUp; ++i) frame();
  std::vector<double> frames;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) frames.push_back(Milliseconds(frame));
  if (!frames.empty()) ReportFrames(state, frames);
}

// Starts `argv` (a program's path and its arguments) with its stdout on a pipe. Returns the
// pipe's read end, for the caller to close and then wait for `pid`; -1 when it could not start.
inline int StartWithPipedStdout(const std::vector<std::string>& argv, pid_t& pid) {
  int out[2] = {-1, -1};
  if (::pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc == 0) return out[0];
  ::close(out[0]);
  return -1;
}

}  // namespace bench_support
