// What the table scene costs to draw: the real play scene ("GamePlay", the first level, in Eat)
// in a 1920 x 1080 window with the SDL renderer, beside a bare SDL program drawing the same
// triangles. Reports the frame time (median, 95th percentile), the draw batches of a frame and
// the bytes of every picture held for drawing (asset pages, text pages, mask pictures).
//
// In turns with each frame, a bare SDL program draws the engine's own frame again: the same
// triangles from pictures of the same sizes, one SDL_RenderGeometry call per picture (the
// fewest batches those pictures allow): the cost of the graphics driver alone (under Xvfb,
// Mesa's software rasterizer).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./build/release/bench/TableSceneBench

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BareQuads.h"
#include "BenchSetup.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "scenes/GameScenes.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kOpeningFrames = 200;  // the opening, Ready and into Eat

// The game's engine in a window, in the play scene of the first level.
struct TableRun {
  GameTables tables;
  std::unique_ptr<engine::Engine> engine;

  TableRun() {
    engine::EngineDevicesDef devices = bench_support::QuietDevices(7);
    devices.window = engine::WindowDef{.title = "table bench", .width = kWidth, .height = kHeight};
    engine = bench_support::BuildGame(std::move(devices), tables, scenes::GameStart{.level = "简单"});
  }
  bool ok() { return engine->GetModule<engine::SdlPlatform>()->ok(); }
  void KeepEating() { GamePlayManager::Instance()->GameTime = 30.0f; }
};

// The table in Eat, frame after frame, in turns with a bare SDL program drawing the engine's
// own frame of it again in the same window: the same triangles from pictures of the same
// sizes, one SDL_RenderGeometry call per picture (the fewest batches those pictures allow).
void BM_TableSceneWindow(benchmark::State& state) {
  if (!bench_support::DisplayOrSkip(state)) return;
  TableRun run;
  if (!run.ok()) {
    bench_support::Skip(state, "the window did not open");
    return;
  }
  run.engine->Start("GamePlay");
  for (int i = 0; i < kOpeningFrames; ++i) run.engine->Step();
  if (GamePlayManager::Instance()->eGameSession != GamePlayManager::EGameSession::Eat) {
    bench_support::Skip(state, "the play scene did not reach Eat");
    return;
  }
  auto& render = *run.engine->GetModule<engine::RenderSystem>();
  BareQuads bare(run.engine->GetModule<engine::SdlPlatform>()->renderer());
  bare.AddDrawList(render.lastDrawList());
  for (int i = 0; i < 30; ++i) bare.Frame();
  std::vector<double> frames;
  std::vector<double> bareFrames;
  for (auto _ : state) {
    run.KeepEating();
    frames.push_back(bench_support::Milliseconds([&] { run.engine->Step(); }));
    bareFrames.push_back(bare.TimedFrame());
  }
  bench_support::ReportFrames(state, frames);
  const double median = state.counters["median_ms"];
  std::sort(bareFrames.begin(), bareFrames.end());
  state.counters["bare_median_ms"] = bareFrames[bareFrames.size() / 2];
  state.counters["bare_p95_ms"] = bareFrames[bareFrames.size() * 95 / 100];
  state.counters["ratio"] = median / bareFrames[bareFrames.size() / 2];
  state.counters["bare_batches"] = static_cast<double>(bare.batches());
  auto pages = render.TexturePages();
  state.counters["batches"] = render.lastFrameBatches();
  state.counters["texture_MB"] = static_cast<double>(engine::RenderSystem::TotalBytes(pages)) / (1 << 20);
  state.counters["pictures"] = static_cast<double>(pages.size());
  state.counters["commands"] = static_cast<double>(render.lastDrawList().commands.size());
  std::string list;
  for (const auto& page : pages) list += page.name + " " + std::to_string(page.bytes() >> 10) + " KB; ";
  state.SetLabel(list);
}

}  // namespace

BENCHMARK(BM_TableSceneWindow)->Iterations(300)->Unit(benchmark::kMillisecond);
