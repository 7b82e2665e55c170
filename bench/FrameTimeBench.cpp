// Frame time of a busy scene: 2,000 moving sprites from one atlas and 100 text labels (a few
// of them changing every frame, like clocks), drawn headless (draw lists only) and in a window
// with the SDL renderer. Reports the median and 95th-percentile frame time in milliseconds; in
// the window beside a bare SDL and SDL_ttf program drawing the same (its labels rendered by
// SDL_ttf, the steady ones kept as textures) and beside the engine's last frame drawn again by
// bare SDL (the cost of the graphics driver alone: under Xvfb, Mesa's software rasterizer).
//
//   ./build/release/bench/FrameTimeBench                     (headless; window skipped without a display)
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./build/release/bench/FrameTimeBench

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BareQuads.h"
#include "BareText.h"
#include "BenchSetup.h"
#include "CountdownLabel.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kSprites = 2000;
constexpr int kLabels = 100;
constexpr int kChangingLabels = 3;
constexpr int kWarmUpFrames = 30;

// Turns and bobs its object every frame, so every sprite's transform changes.
class Wobble : public Component {
 public:
  float speed = 30.0f;  // degrees per second
  void Update() override {
    transform().SetLocalRotation(transform().localRotation() + speed * Time::deltaTime());
  }
};

// A 512 × 512 atlas of 16 coloured 128 × 128 cells with round, soft-edged pictures.
std::vector<std::shared_ptr<Sprite>> MakeAtlas() {
  const int size = 512;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4u, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int cell = (y / 128) * 4 + x / 128;
      float dx = static_cast<float>(x % 128) - 63.5f;
      float dy = static_cast<float>(y % 128) - 63.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4u];
      p[0] = static_cast<std::uint8_t>(60 + cell * 12);
      p[1] = static_cast<std::uint8_t>(220 - cell * 9);
      p[2] = static_cast<std::uint8_t>(90 + (cell * 37) % 160);
      p[3] = static_cast<std::uint8_t>(d < 56.0f ? 255 : (d < 64.0f ? (64.0f - d) * 32.0f : 0.0f));
    }
  }
  auto texture = std::make_shared<Texture>(size, size, std::move(rgba), "bench atlas");
  auto whole = Sprite::Create({.texture = texture, .pixelsPerUnit = 128.0f});
  return SpriteAtlas::Slice(*whole, 4, 4);
}

void BuildScene(Scene& s) {
  bench_support::AddMainCamera(s);
  auto sprites = MakeAtlas();
  for (int i = 0; i < kSprites; ++i) {
    GameObject& o = s.CreateRoot("sprite");
    o.transform().SetLocalPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.8f, 4.8f), 0.0f});
    float scale = Random::Range(0.2f, 0.6f);
    o.transform().SetLocalScale({scale, scale, 1.0f});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
    r.sortingOrder = Random::Range(0, 8);
    o.AddComponent<Wobble>().speed = Random::Range(-90.0f, 90.0f);
  }
  GameObject& canvas = bench_support::AddCanvas(s);
  for (int i = 0; i < kLabels; ++i) {
    Text& t = bench_support::AddLabel(
        canvas, {20.0f + static_cast<float>(i % 5) * 380.0f, 20.0f + static_cast<float>(i / 5) * 52.0f},
        {370.0f, 50.0f});
    t.text = "第" + std::to_string(i) + "号 吃饭了 ご飯です";
    t.fontSize = 32;
    t.color = Color::White();
    if (i % 2 == 1) t.language = TextLanguage::Japanese;
    if (i < kChangingLabels) t.gameObject().AddComponent<CountdownLabel>().label = &t;
  }
}

void RunFrames(benchmark::State& state, Engine& engine) {
  engine.scenes().Register("Bench", BuildScene);
  engine.Start("Bench");
  bench_support::TimeFrames(state, kWarmUpFrames, [&] { engine.Step(); });
  auto* render = engine.GetModule<RenderSystem>();
  state.counters["commands"] = static_cast<double>(render->lastDrawList().commands.size());
  state.counters["text_layouts"] = static_cast<double>(render->textCache().renders());
  state.counters["glyph_renders"] = static_cast<double>(render->textCache().glyphRenders());
}

// The game's engine, headless or in a window of 1280 x 720.
std::unique_ptr<Engine> MakeEngine(const char* window = nullptr) {
  EngineDevicesDef devices = bench_support::QuietDevices(7);
  if (window != nullptr) devices.window = WindowDef{.title = window, .width = 1280, .height = 720};
  return BuildEngine(std::move(devices));
}

void BM_FrameHeadless(benchmark::State& state) {
  auto engine = MakeEngine();
  RunFrames(state, *engine);
}

// A bare SDL and SDL_ttf program drawing what the engine's frame draws: the sprites' triangles
// of the engine's frame from one picture of the atlas's size (taken from its draw list each frame,
// as a bare program would work them out), the steady labels rendered once with SDL_ttf and
// kept as textures, and the changing labels rendered, made textures and drawn every frame, at
// the engine's places and pixel sizes.
class BareFrame {
 public:
  BareFrame(SDL_Renderer* renderer, const DrawList& first) : sprites_(renderer), text_(renderer) {
    for (const DrawCommand& c : first.commands) {
      if (c.text.empty() || !c.object) continue;
      const Text* label = c.object->GetComponent<Text>();
      const FontFace face = label != nullptr && label->language == TextLanguage::Japanese ? FontFace::Japanese
                                                                                          : FontFace::Chinese;
      const Vector2 at = c.toScreen.Apply({0.0f, 0.0f});
      const int x = static_cast<int>(at.x);
      const int y = static_cast<int>(at.y);
      text_.Font(face, c.textPixelSize);
      if (c.object->GetComponent<CountdownLabel>() != nullptr) {
        clocks_.push_back({c.object->GetComponent<CountdownLabel>()->label, face, c.textPixelSize, x, y});
      } else {
        text_.Keep(face, c.textPixelSize, c.text, x, y);
      }
    }
  }
  // One frame, its sprites where `list` has them and the clocks reading what they read now.
  void Frame(const DrawList& list) {
    sprites_.AddDrawList(list, BareQuads::Commands::NotText);
    text_.Clear();
    sprites_.Draw();
    text_.DrawKept();
    for (const Clock& c : clocks_) text_.Draw(c.face, c.size, c.label->text, c.x, c.y);
    text_.Present();
  }
  std::size_t clocks() const { return clocks_.size(); }

 private:
  struct Clock {
    const Text* label = nullptr;
    FontFace face = FontFace::Chinese;
    int size = 0;
    int x = 0;
    int y = 0;
  };
  BareQuads sprites_;
  BareText text_;
  std::vector<Clock> clocks_;
};

// The engine's frames in a window of 1280 x 720, in turns with the bare program's (`bare_*`,
// and `ratio` of the medians) and with the engine's own last frame drawn again by bare SDL
// (`bare_quads_*`: the same triangles from pictures of the same sizes, one batch per picture,
// what the graphics driver alone costs: under Xvfb, Mesa's software rasterizer).
void BM_FrameWindow(benchmark::State& state) {
  if (!bench_support::DisplayOrSkip(state)) return;
  auto engine = MakeEngine("bench");
  auto& platform = *engine->GetModule<SdlPlatform>();
  if (!platform.ok()) {
    bench_support::Skip(state, platform.error());
    return;
  }
  engine->scenes().Register("Bench", BuildScene);
  engine->Start("Bench");
  for (int i = 0; i < kWarmUpFrames; ++i) engine->Step();
  auto* render = engine->GetModule<RenderSystem>();
  BareFrame bare(platform.renderer(), render->lastDrawList());
  BareQuads quads(platform.renderer());
  quads.AddDrawList(render->lastDrawList());
  std::vector<double> frames;
  std::vector<double> bareFrames;
  std::vector<double> quadFrames;
  for (auto _ : state) {
    frames.push_back(bench_support::Milliseconds([&] { engine->Step(); }));
    state.SetIterationTime(frames.back() / 1e3);
    bareFrames.push_back(bench_support::Milliseconds([&] { bare.Frame(render->lastDrawList()); }));
    quadFrames.push_back(quads.TimedFrame());
  }
  if (frames.empty()) return;
  bench_support::ReportFrames(state, frames);
  const double e = state.counters["median_ms"];
  bench_support::ReportFrames(state, bareFrames, "bare_");
  bench_support::ReportFrames(state, quadFrames, "bare_quads_");
  const double b = state.counters["bare_median_ms"];
  const double q = state.counters["bare_quads_median_ms"];
  state.counters["ratio"] = b > 0.0 ? e / b : 0.0;
  state.counters["quads_ratio"] = q > 0.0 ? e / q : 0.0;
  state.counters["bare_clocks"] = static_cast<double>(bare.clocks());
  state.counters["commands"] = static_cast<double>(render->lastDrawList().commands.size());
  state.counters["text_layouts"] = static_cast<double>(render->textCache().renders());
  state.counters["glyph_renders"] = static_cast<double>(render->textCache().glyphRenders());
  auto* renderer = dynamic_cast<SdlRenderer*>(&render->renderer());
  state.counters["batches"] = renderer->lastFrame().batches;
  state.counters["triangles"] = renderer->lastFrame().triangles;
  state.counters["uploads"] = renderer->lastFrame().uploads;
}

}  // namespace

BENCHMARK(BM_FrameHeadless)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWindow)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
