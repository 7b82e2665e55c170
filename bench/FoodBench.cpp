// What the food costs a frame: the table (the heaviest level's baked bowl, its dish lying on it)
// idle and in a bite frame, and one physics step of its bowl frozen, as baked, beside the same
// grains still settling (a live pour just after its last drop, kept awake) and beside a bare
// Box2D world holding the same grains and bowl.
//
//   ./build/release/bench/FoodBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "PairedTimer.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/assembly/EngineDevicesDef.h"
#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "food/Refresh_Spawn_Machine.h"
#include "food/Rice_Spanw_Machine.h"
#include "scenes/DishPrefabs.h"
#include "scenes/RicePrefabs.h"

namespace {

using namespace engine;

constexpr int kLevel = scenes::kRiceLevelCount - 1;

// A table in an engine of its own: the level's bowl (baked, or an empty one poured live) and its
// dish.
struct Table {
  std::unique_ptr<Engine> engine;
  Physics2DModule* physics = nullptr;
  Rice_Spanw_Machine* rice = nullptr;

  explicit Table(bool live, bool dish = true) {
    Logger::Instance().SetStderrSink(false);
    Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    EngineDevicesDef devices;
    devices.seed = 3;
    engine = BuildEngine(std::move(devices));
    physics = engine->GetModule<Physics2DModule>();
    engine->scenes().Register("Table", [live](Scene& s) {
      bench_support::AddMainCamera(s);
      s.AdoptRoot(BuildPrefab(live ? scenes::LiveRicePrefab(kLevel) : scenes::RicePrefab(kLevel)));
    });
    engine->Start("Table");
    rice = engine->scenes().activeScene()->roots().back()->GetComponent<Rice_Spanw_Machine>();
    if (live || !dish) return;
    auto* spawner = rice->gameObject().GetComponent<Refresh_Spawn_Machine>();
    spawner->Refresh_Prefab = scenes::DishPrefabs()[kLevel];
    spawner->Inite_Refresh_Machine(scenes::DishKindOfLevel(kLevel), 0.0f);
    spawner->Spawn_Refreshment();
    for (int i = 0; i < 180; ++i) engine->Step();  // the dish comes to rest
  }
};

void BM_TableIdleFrame(benchmark::State& state) {
  Table table(false);
  for (auto _ : state) table.engine->Step();
  state.counters["grains"] = static_cast<double>(table.rice->Rice_stack_tree.size());
}

// A bite: the top grain leaves the heap, its burst starts, the grain goes at the frame's end.
// Each timed bite follows half a second of idle frames, as taps come (the previous burst has
// played out), the last of them timed too: the bite's frame beside the idle frame before it.
// The bowl is refilled, untimed, before it runs low.
void BM_TableBiteFrame(benchmark::State& state) {
  auto table = std::make_unique<Table>(false);
  std::vector<double> bites;
  std::vector<double> idles;
  for (auto _ : state) {
    if (table->rice->Rice_stack_tree.size() < 20) table = std::make_unique<Table>(false);
    for (int i = 0; i < 29; ++i) table->engine->Step();
    idles.push_back(bench_support::Milliseconds([&] { table->engine->Step(); }) / 1e3);
    const double bite = bench_support::Milliseconds([&] {
                          table->rice->Eat_Rice();
                          table->engine->Step();
                        }) /
                        1e3;
    bites.push_back(bite);
    state.SetIterationTime(bite);
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  if (bites.empty()) return;
  state.counters["bite_us"] = median(bites) * 1e6;
  state.counters["idle_before_us"] = median(idles) * 1e6;
  state.counters["bite_over_idle"] = median(bites) / median(idles);
}

// Box2D's own world of the same bodies: the bowl chain and every grain's polygon, as the engine
// gives them to Box2D (scaled to its units), all dynamic and awake.
struct BareBowl {
  std::unique_ptr<b2World> world;

  BareBowl(const Rice_Spanw_Machine& rice, const PhysicsSettings& settings) {
    float k = settings.physicsScale;
    world = std::make_unique<b2World>(b2Vec2(settings.gravity.x * k, settings.gravity.y * k));
    Vector2 origin = rice.transform().position().xy();
    b2BodyDef ground;
    b2Body* bowl = world->CreateBody(&ground);
    std::vector<b2Vec2> chain;
    for (Vector2 p : scenes::BowlChain()) chain.push_back({(origin.x + p.x) * k, (origin.y + p.y) * k});
    b2ChainShape shape;
    shape.CreateChain(chain.data(), static_cast<int32>(chain.size()), chain.front(), chain.back());
    bowl->CreateFixture(&shape, 0.0f);
    for (const auto& grain : rice.Rice_Contain->children()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      Vector2 at = grain->transform().position().xy();
      def.position = {at.x * k, at.y * k};
      def.angle = grain->transform().rotation() * b2_pi / 180.0f;
      def.allowSleep = false;
      b2Body* body = world->CreateBody(&def);
      float s = grain->transform().localScale().x * k;
      std::vector<b2Vec2> points;
      auto* picture = grain->GetComponent<SpriteRenderer>();
      int variant = picture != nullptr && picture->sprite != nullptr
                        ? scenes::GrainVariantOf(picture->sprite->name())
                        : 0;
      for (Vector2 p : scenes::GrainOutline(variant)) points.push_back({p.x * s, p.y * s});
      b2PolygonShape polygon;
      polygon.Set(points.data(), static_cast<int32>(points.size()));
      b2FixtureDef fixture;
      fixture.shape = &polygon;
      fixture.density = 1.0f;
      fixture.friction = 0.6f;
      body->CreateFixture(&fixture);
    }
  }
};

// The moment after the last grain of a live pour has dropped: every grain still moving or kept
// awake on the pile. Poured once, reused by each run.
Table& SettlingTable() {
  static std::unique_ptr<Table> table;
  if (!table) {
    table = std::make_unique<Table>(true);
    table->rice->Spawn_All_Rice();
    while (table->rice->state() == Rice_Spanw_Machine::State::Dropping) table->engine->Step();
    for (const auto& grain : table->rice->Rice_Contain->children()) {
      grain->GetComponent<Rigidbody2D>()->SetSleepingAllowed(false);
    }
  }
  return *table;
}

void BM_SettlingBowlStep(benchmark::State& state) {
  Table& table = SettlingTable();
  BareBowl bare(*table.rice, table.physics->settings());
  const PhysicsSettings& settings = table.physics->settings();
  PairedTimer timer;
  timer.Run(
      state, [&] { table.physics->StepNow(); },
      [&] {
        bare.world->Step(settings.fixedTimeStep, settings.velocityIterations, settings.positionIterations);
      });
  timer.Report(state);
  PhysicsWorld& world = *table.physics->worlds().front();
  state.counters["bodies"] = world.bodyCount();
  state.counters["awake"] = world.awakeBodyCount();
}

// The baked bowl, frozen (with its dish resting on it, or alone), beside the same grains settling:
// the frozen step's share of a settling one.
void BM_FrozenBowlStep(benchmark::State& state) {
  Table frozen(false, state.range(0) != 0);
  Table& settling = SettlingTable();
  PairedTimer timer;
  timer.Run(
      state, [&] { frozen.physics->StepNow(); }, [&] { settling.physics->StepNow(); });
  timer.Report(state);
  state.counters["grains"] = static_cast<double>(frozen.rice->Rice_stack_tree.size());
}

BENCHMARK(BM_TableIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableBiteFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_SettlingBowlStep)->Unit(benchmark::kMicrosecond)->UseManualTime();
// The frozen step is microseconds beside a settling step's hundreds: a run timed by the frozen
// step alone would take minutes of settling steps, so a fixed count instead.
BENCHMARK(BM_FrozenBowlStep)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

}  // namespace
