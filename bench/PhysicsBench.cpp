// What one physics step costs with a bowl of rice: 500 grains 0.06 units across poured into an
// edge-chain bowl, one per frame, left to settle. The step is measured with the pile awake (as
// while it settles), asleep (settled, still dynamic) and frozen to static bodies, each at the
// physics scale the game uses (2) and at scales 1 and 4 for comparison. "Awake" forbids sleep,
// so all 500 grains stay awake while resting on each other: the cost of a pile still settling.
//
//   ./build/release/bench/PhysicsBench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <vector>

#include "BenchSetup.h"
#include "PairedTimer.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr int kGrains = 500;
constexpr float kGrainRadius = 0.03f;
constexpr double kMaxSettleSeconds = 30.0;

enum class PileState { Awake, Asleep, Static };

// A settled pile in an engine of its own.
struct Pile {
  std::unique_ptr<Engine> engine;
  Physics2DModule* physics = nullptr;
  std::vector<Rigidbody2D*> grains;
  double secondsToSleep = 0.0;  // from the last drop until every grain slept
  int escaped = 0;              // grains that ended outside the bowl
};

std::unique_ptr<Pile> Pour(float physicsScale) {
  auto pile = std::make_unique<Pile>();
  EngineDevicesDef devices = bench_support::QuietDevices(7);
  devices.physics = PhysicsSettings{.physicsScale = physicsScale};
  pile->engine = BuildEngine(std::move(devices));
  pile->physics = pile->engine->GetModule<Physics2DModule>();
  pile->engine->scenes().Register("Bowl", [](Scene& s) {
    // 2.4 wide at the rim, 1.6 at the floor, 1.2 deep; wound clockwise round its inside.
    s.CreateRoot("Bowl").AddComponent<EdgeCollider2D>(
        EdgeColliderDef{.points = {{1.2f, 1.2f}, {0.8f, 0.0f}, {-0.8f, 0.0f}, {-1.2f, 1.2f}}});
    s.CreateRoot("Rice");
  });
  pile->engine->Start("Bowl");
  GameObject& rice = *pile->engine->scenes().activeScene()->FindRoot("Rice");
  for (int i = 0; i < kGrains; ++i) {
    GameObject& grain = rice.CreateChild("Grain");
    grain.transform().SetPosition({Random::Range(-0.1f, 0.1f), 1.6f});
    float size = Random::Range(0.9f, 1.1f);
    grain.transform().SetLocalScale({size, size, 1.0f});
    pile->grains.push_back(&grain.AddComponent<Rigidbody2D>());
    grain.AddComponent<CircleCollider2D>(CircleColliderDef{.radius = kGrainRadius});
    pile->engine->Step();
  }
  PhysicsWorld& world = *pile->physics->worlds().front();
  int frames = 0;
  while (world.awakeBodyCount() > 0 && frames < static_cast<int>(kMaxSettleSeconds * 60.0)) {
    pile->engine->Step();
    ++frames;
  }
  pile->secondsToSleep = frames / 60.0;
  for (Rigidbody2D* g : pile->grains) {
    Vector2 p = g->position();
    if (p.y < -0.05f || p.y > 1.2f || p.x < -1.2f || p.x > 1.2f) ++pile->escaped;
  }
  return pile;
}

// Piles are poured once per scale and state, then reused by every run of a benchmark.
Pile& PileFor(float physicsScale, PileState state) {
  static std::map<std::pair<float, int>, std::unique_ptr<Pile>> piles;
  auto key = std::make_pair(physicsScale, static_cast<int>(state));
  auto& pile = piles[key];
  if (!pile) {
    pile = Pour(physicsScale);
    for (Rigidbody2D* g : pile->grains) {
      if (state == PileState::Awake) g->SetSleepingAllowed(false);
      if (state == PileState::Static) g->SetBodyType(BodyType::Static);
    }
  }
  return *pile;
}

// Each iteration takes one step through the engine (transforms in, step, transforms out) and
// one bare b2World::Step on the same world with the same settings: the wrapper's cost is the
// ratio.
void StepPile(benchmark::State& state, PileState pileState) {
  float scale = static_cast<float>(state.range(0));
  Pile& pile = PileFor(scale, pileState);
  PhysicsWorld& world = *pile.physics->worlds().front();
  const PhysicsSettings& settings = pile.physics->settings();
  b2World& bare = world.box2d();
  PairedTimer timer;
  timer.Run(
      state, [&] { pile.physics->StepNow(); },
      [&] { bare.Step(settings.fixedTimeStep, settings.velocityIterations, settings.positionIterations); });
  timer.Report(state);
  state.counters["bodies"] = world.bodyCount();
  state.counters["awake"] = world.awakeBodyCount();
  state.counters["contacts"] = world.box2d().GetContactCount();
  state.counters["secondsToSleep"] = pile.secondsToSleep;
  state.counters["escaped"] = pile.escaped;
}

void BM_StepAwakePile(benchmark::State& state) { StepPile(state, PileState::Awake); }
void BM_StepSleepingPile(benchmark::State& state) { StepPile(state, PileState::Asleep); }
void BM_StepStaticPile(benchmark::State& state) { StepPile(state, PileState::Static); }

// Argument: the physics scale (Box2D units per world unit); 2 is the game's.
BENCHMARK(BM_StepAwakePile)->Arg(2)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->UseManualTime();
// A resting pile's engine step is microseconds while bare Box2D still walks every contact, so a
// run timed by the engine's step alone would take minutes of bare steps: a fixed count instead.
void RestingPile(benchmark::internal::Benchmark* b) {
  b->Arg(2)->Arg(1)->Arg(4)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseManualTime();
}
BENCHMARK(BM_StepSleepingPile)->Apply(RestingPile);
BENCHMARK(BM_StepStaticPile)->Apply(RestingPile);

}  // namespace
