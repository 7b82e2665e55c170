// One steady headless frame of the play scene's heaviest moment at rest: a frozen pile of 500
// grain sprites (static bodies, nothing moving) under the main camera and 20 Chinese and
// Japanese labels on a canvas, drawn by the null renderer (draw lists only). Beside it, a bare
// program doing the same work by hand: one b2World::Step of the same 501 static bodies and the
// 520 quads' corners written into a preallocated array. Reports frames per second and the heap
// allocations of a steady frame (the goal is none). Two more cases change one thing a frame (one
// grain nudged, one label's text), which should cost little more than the frozen frame; each
// case also prints what building its whole list from scratch costs (full_build_us).
//
//   ./build/release/bench/PileFrameBench

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "CountedAllocations.h"
#include "PairedTimer.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kGrains = 500;
constexpr int kLabels = 20;
constexpr int kWarmUpFrames = 30;

std::vector<std::shared_ptr<Sprite>> GrainSprites() {
  const int size = 64;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4u, 255);
  auto texture = std::make_shared<Texture>(size, size, std::move(rgba), "grains");
  auto whole = Sprite::Create({.texture = texture, .pixelsPerUnit = 512.0f});
  return SpriteAtlas::Slice(*whole, 4, 4);
}

void BuildPile(Scene& s) {
  bench_support::AddMainCamera(s);
  auto sprites = GrainSprites();
  GameObject& rice = s.CreateRoot("Rice");
  for (int i = 0; i < kGrains; ++i) {
    GameObject& grain = rice.CreateChild("Grain");
    grain.transform().SetLocalPosition({Random::Range(-1.2f, 1.2f), Random::Range(-1.0f, 0.2f), 0.0f});
    grain.transform().SetLocalRotation(Random::Range(0.0f, 360.0f));
    auto& r = grain.AddComponent<SpriteRenderer>();
    r.sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
    r.sortingLayerName = "Food";
    r.sortingOrder = i % 3;
    grain.AddComponent<Rigidbody2D>().SetBodyType(BodyType::Static);
    grain.AddComponent<CircleCollider2D>(CircleColliderDef{.radius = 0.03f});
  }
  GameObject& canvas = bench_support::AddCanvas(s);
  for (int i = 0; i < kLabels; ++i) {
    Text& t = bench_support::AddLabel(
        canvas, {20.0f + static_cast<float>(i % 4) * 470.0f, 20.0f + static_cast<float>(i / 4) * 60.0f},
        {460.0f, 56.0f});
    t.text = i % 2 == 0 ? "第" + std::to_string(i) + "碗 米饭还剩一半"
                        : "第" + std::to_string(i) + "杯 ご飯をもう一口";
    t.fontSize = 36;
    if (i % 2 == 1) t.language = TextLanguage::Japanese;
  }
}

// The same frame's work by hand: a step of the static bodies and every quad's corners.
struct BarePile {
  explicit BarePile(const std::vector<Vector3>& positions) : world(b2Vec2(0.0f, -19.6f)) {
    b2BodyDef bowl;
    world.CreateBody(&bowl);
    b2CircleShape circle;
    circle.m_radius = 0.06f;
    for (const Vector3& p : positions) {
      b2BodyDef def;
      def.position.Set(p.x * 2.0f, p.y * 2.0f);
      world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
      quads.push_back({Affine2D::TRS({p.x, p.y}, p.z, {1.0f, 1.0f}), {}});
    }
    for (int i = 0; i < kLabels; ++i) quads.push_back({Affine2D{}, {}});
  }
  void Frame() {
    world.Step(1.0f / 60.0f, 8, 3);
    for (Quad& q : quads) {
      q.corners = {{q.toScreen.Apply({0.0f, 0.0f}), q.toScreen.Apply({16.0f, 0.0f}),
                    q.toScreen.Apply({16.0f, 16.0f}), q.toScreen.Apply({0.0f, 16.0f})}};
    }
    benchmark::DoNotOptimize(quads.data());
  }
  struct Quad {
    Affine2D toScreen;
    std::array<Vector2, 4> corners;
  };
  b2World world;
  std::vector<Quad> quads;
};

// What changes between frames: nothing, one grain (nudged back and forth), or one label's text.
enum class Change { Nothing, OneGrain, OneLabel };

// The median time of building the frame's whole list from scratch (every drawable asked again),
// for a look at what a frame would cost if any change rebuilt everything.
double FullBuildMicroseconds(Engine& engine, RenderSystem& render) {
  DrawList list;
  std::vector<double> times;
  for (int i = 0; i < 2000; ++i) {
    auto start = std::chrono::steady_clock::now();
    render.Build(engine, list);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

void PileFrame(benchmark::State& state, Change change) {
  std::unique_ptr<Engine> built = BuildEngine(bench_support::QuietDevices(7));
  Engine& engine = *built;
  RenderSystem& render = *engine.GetModule<RenderSystem>();
  render.SetSortingLayers({"Background", "Default", "Food", "Front"});
  engine.scenes().Register("Pile", BuildPile);
  engine.Start("Pile");

  // The grain that moves and the label that changes, with the texts it cycles through (their
  // glyphs are drawn in the warm-up, so the timed frames lay out text but render no glyph).
  Scene& scene = *engine.scenes().activeScene();
  Transform& grain = scene.FindRoot("Rice")->children()[kGrains / 2]->transform();
  const Vector3 rest = grain.localPosition();
  Text* label = scene.FindRoot("Canvas")->children().front()->GetComponent<Text>();
  std::vector<std::string> texts;
  for (int i = 0; i < 10; ++i) texts.push_back("还剩" + std::to_string(i * 7) + "粒米饭");
  label->text.reserve(64);
  std::uint64_t turn = 0;
  auto changeOnce = [&] {
    ++turn;
    if (change == Change::OneGrain) {
      grain.SetLocalPosition(rest + Vector3{turn % 2 == 0 ? 0.01f : -0.01f, 0.0f, 0.0f});
    } else if (change == Change::OneLabel) {
      label->text = texts[turn % texts.size()];
    }
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    changeOnce();
    engine.Step();
  }

  std::vector<Vector3> positions;
  for (const auto& g : scene.FindRoot("Rice")->children()) {
    Vector3 p = g->transform().position();
    positions.push_back({p.x, p.y, g->transform().rotation()});
  }
  BarePile bare(positions);

  std::uint64_t allocations = 0;
  std::uint64_t frames = 0;
  const int builtBefore = render.framesBuilt();
  PairedTimer timer;
  timer.Run(
      state,
      [&] {
        changeOnce();
        allocations += bench_support::AllocationsDuring([&] { engine.Step(); });
        ++frames;
      },
      [&] { bare.Frame(); });
  timer.Report(state);
  state.counters["frames_per_s"] = state.counters["us"] > 0.0 ? 1e6 / state.counters["us"] : 0.0;
  state.counters["bare_frames_per_s"] =
      state.counters["bare_us"] > 0.0 ? 1e6 / state.counters["bare_us"] : 0.0;
  state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
  state.counters["frames_built"] =
      frames > 0 ? static_cast<double>(render.framesBuilt() - builtBefore) / static_cast<double>(frames)
                 : 0.0;
  state.counters["commands"] = static_cast<double>(render.lastDrawList().commands.size());
  state.counters["full_build_us"] = FullBuildMicroseconds(engine, render);
}

void BM_FrozenPileFrameHeadless(benchmark::State& state) { PileFrame(state, Change::Nothing); }
BENCHMARK(BM_FrozenPileFrameHeadless)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PileOneGrainMovingHeadless(benchmark::State& state) { PileFrame(state, Change::OneGrain); }
BENCHMARK(BM_PileOneGrainMovingHeadless)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PileOneLabelChangingHeadless(benchmark::State& state) { PileFrame(state, Change::OneLabel); }
BENCHMARK(BM_PileOneLabelChangingHeadless)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
