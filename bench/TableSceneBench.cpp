// What the table scene costs to draw: the real play scene ("GamePlay", the first level, in Eat)
// in a 1920 x 1080 window with the SDL renderer, beside a bare SDL program drawing the same
// pictures. Reports the frame time (median, 95th percentile), the draw batches of a frame and
// the bytes of every picture held for drawing (asset pages, text pages, mask pictures).
//
// BM_TableSceneBareSdl uploads the same pictures and draws the same number of quads in one
// SDL_RenderGeometry call per picture: the fewest batches those pictures allow, and the cost of
// the graphics driver alone (under Xvfb, Mesa's software rasterizer).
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

// The pictures the engine held for the table scene, as the bare program loads them.
struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  int quads = 0;  // drawn from it in a frame
};

std::vector<Picture> g_pictures;  // filled by the engine's run, read by the bare one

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
  std::vector<double> frames;
  for (auto _ : state) {
    run.KeepEating();
    frames.push_back(bench_support::Milliseconds([&] { run.engine->Step(); }));
  }
  bench_support::ReportFrames(state, frames);
  auto& render = *run.engine->GetModule<engine::RenderSystem>();
  auto pages = render.TexturePages();
  state.counters["batches"] = render.lastFrameBatches();
  state.counters["texture_MB"] = static_cast<double>(engine::RenderSystem::TotalBytes(pages)) / (1 << 20);
  state.counters["pictures"] = static_cast<double>(pages.size());
  state.counters["commands"] = static_cast<double>(render.lastDrawList().commands.size());
  // What the bare program draws: every picture held, with as many quads as the frame took from it.
  g_pictures.clear();
  for (const auto& page : pages) g_pictures.push_back({page.name, page.width, page.height, 0});
  // Commands by the picture they sample: a file's page ends with its name, texts go on text pages.
  for (auto& p : g_pictures) {
    for (const auto& c : render.lastDrawList().commands) {
      if (c.texture == nullptr) continue;
      const std::string& file = c.texture->name();
      bool match = c.texture->packable()
                       ? p.name.rfind("text page", 0) == 0
                       : file.size() > p.name.size() &&
                             file.compare(file.size() - p.name.size(), p.name.size(), p.name) == 0;
      p.quads += match;
    }
  }
  std::string list;
  for (const auto& page : pages) list += page.name + " " + std::to_string(page.bytes() >> 10) + " KB; ";
  state.SetLabel(list);
}

void BM_TableSceneBareSdl(benchmark::State& state) {
  if (!bench_support::DisplayOrSkip(state)) return;
  if (g_pictures.empty()) {
    bench_support::Skip(state, "runs after BM_TableSceneWindow, which says what to draw");
    return;
  }
  // An engine only for the same window and renderer setup as the game's.
  engine::EngineDevicesDef devices = bench_support::QuietDevices(0);
  devices.window = engine::WindowDef{.title = "bare", .width = kWidth, .height = kHeight};
  auto window = engine::BuildEngine(std::move(devices));
  SDL_Renderer* r = window->GetModule<engine::SdlPlatform>()->renderer();
  std::vector<SDL_Texture*> textures;
  std::vector<std::vector<SDL_Vertex>> vertices;
  std::vector<std::vector<int>> indices;
  std::size_t bytes = 0;
  int seed = 7;
  auto next = [&seed](int range) {
    seed = seed * 1103515245 + 12345;
    return static_cast<float>((seed >> 8) % range);
  };
  for (const Picture& p : g_pictures) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(p.width) * p.height * 4u, 200);
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    SDL_UpdateTexture(t, nullptr, pixels.data(), p.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
    bytes += pixels.size();
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    // Full-screen for the room's page (the background), small quads for the rest.
    for (int q = 0; q < std::max(1, p.quads); ++q) {
      bool whole = q == 0 && p.width >= kWidth;
      float w = whole ? kWidth : 40.0f;
      float h = whole ? kHeight : 30.0f;
      float x = whole ? 0.0f : next(kWidth - 40);
      float y = whole ? 0.0f : next(kHeight - 30);
      int b = static_cast<int>(v.size());
      SDL_Color c{255, 255, 255, 255};
      v.push_back({{x, y}, c, {0.0f, 0.0f}});
      v.push_back({{x + w, y}, c, {0.5f, 0.0f}});
      v.push_back({{x + w, y + h}, c, {0.5f, 0.5f}});
      v.push_back({{x, y + h}, c, {0.0f, 0.5f}});
      for (int k : {b, b + 1, b + 2, b, b + 2, b + 3}) idx.push_back(k);
    }
    vertices.push_back(std::move(v));
    indices.push_back(std::move(idx));
  }
  auto frame = [&] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (std::size_t i = 0; i < textures.size(); ++i) {
      SDL_RenderGeometry(r, textures[i], vertices[i].data(), static_cast<int>(vertices[i].size()),
                         indices[i].data(), static_cast<int>(indices[i].size()));
    }
    SDL_RenderPresent(r);
  };
  for (int i = 0; i < 30; ++i) frame();
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(bench_support::Milliseconds(frame));
  bench_support::ReportFrames(state, frames);
  state.counters["batches"] = static_cast<double>(textures.size());
  state.counters["texture_MB"] = static_cast<double>(bytes) / (1 << 20);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
}

}  // namespace

BENCHMARK(BM_TableSceneWindow)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableSceneBareSdl)->Iterations(300)->Unit(benchmark::kMillisecond);
