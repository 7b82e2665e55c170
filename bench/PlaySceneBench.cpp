// Headless frames of the real play scene ("GamePlay", the last level: the diner's skeleton, the
// frozen baked bowl, the steamed bun on it, the eating panel), drawn by the null renderer:
//
//  - an idle frame in Eat, beside a bare Box2D world holding the same grains and bowl;
//  - a bite frame (the frame after a key press, when a grain is eaten and the burst starts),
//    timed in turns with idle frames of the same scene, beside the bare world stepping idle and
//    stepping once a grain's body has been taken out of it, over the bites of the level's meal
//    (its first bite to its last: the bowl is laid again where the meal would be won);
//  - the physics step of the frozen bowl, and the step of the same bowl poured live while it
//    settles.
//
// Reports medians, frames per second, the bite's cost over an idle frame's, and heap allocations
// per idle frame and per bite (the goal is none in an idle frame); the bite's figures are also
// printed as a short table after the run, with each third of the meal apart: a frame costs more
// the more grains the bowl holds (each one is drawn, and checked for being moved by code), so
// idle frames of a full bowl and of a nearly empty one differ by half.
//
//   ./build/release/bench/PlaySceneBench

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "CountedAllocations.h"
#include "PairedTimer.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "food/Rice_Spanw_Machine.h"
#include "scenes/GameScenes.h"
#include "scenes/RicePrefabs.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"
#include "session/PlayerController.h"
#include "session/PlayerData.h"

namespace {

constexpr const char* kLevel = "登仙";
constexpr int kLevelIndex = 5;
constexpr int kOpeningFrames = 150;  // the 2.25 s opening and a little

// Presses and releases a key in the next frame's input, as a player's tap would.
class KeyTap final : public engine::EngineModule {
 public:
  bool pending = false;
  void OnInput(engine::Engine& engine) override {
    if (!pending) return;
    engine::InputSystem::Of(engine).PressKey(engine::KeyCode::A);
    engine::InputSystem::Of(engine).ReleaseKey(engine::KeyCode::A);
    pending = false;
  }
};

// The value `q` of the way up the sorted values (0.5: the median).
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
  return v[at];
}

double Median(std::vector<double> v) { return Quantile(std::move(v), 0.5); }

template <class Work>
double Seconds(Work&& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The game's engine as a headless run builds it, in the play scene of the last level, in Eat.
struct PlayRun {
  GameTables tables;
  std::unique_ptr<engine::Engine> engine;
  KeyTap* keys = nullptr;

  PlayRun() {
    engine::EngineDevicesDef devices = bench_support::QuietDevices(7);
    auto tap = std::make_unique<KeyTap>();
    keys = tap.get();
    devices.drivers.push_back(std::move(tap));
    engine = bench_support::BuildGame(std::move(devices), tables, scenes::GameStart{.level = kLevel});
    engine->Start("GamePlay");
    Step(kOpeningFrames);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step();
  }
  GamePlayManager& session() { return *GamePlayManager::Instance(); }
  PlayerController& diner() { return *session().playerController; }
  // Bites that win the level's meal, as its table row says (KeepEating lifts the diner's own).
  int MealBites() {
    const PlayerData* row = diner().GetPlayerDataByLevelName();
    return row != nullptr ? row->CompleteGameValue : 0;
  }
  // The meal never ends while it is measured: the clock is wound back and the gauge emptied.
  void KeepEating() {
    session().GameTime = 30.0f;
    diner().MaxCompleteGameValue = 1 << 30;
  }
  void EmptyGauge() {
    diner().yuntanZ = 0.0f;
    diner().SetYunTanVaule(0.0f);
    diner().xtYunTanVaule = 0.0f;
  }
  bool eating() { return session().eGameSession == GamePlayManager::EGameSession::Eat; }
  engine::PhysicsWorld& physics() {
    return engine->GetModule<engine::Physics2DModule>()->WorldFor(*engine->scenes().activeScene());
  }
};

// The bowl and grains of a scene's rice, by hand in Box2D: the same chain and polygons, static.
struct BareBowl {
  b2World world{b2Vec2(0.0f, -9.8f)};
  std::vector<b2Body*> grains;
  explicit BareBowl(const Rice_Spanw_Machine& rice) {
    engine::Vector3 at = rice.transform().position();
    b2BodyDef bowlDef;
    bowlDef.position.Set(at.x, at.y);
    std::vector<b2Vec2> chain;
    for (engine::Vector2 p : scenes::BowlChain()) chain.emplace_back(p.x, p.y);
    b2ChainShape inside;
    inside.CreateChain(chain.data(), static_cast<int>(chain.size()), chain.front(), chain.back());
    world.CreateBody(&bowlDef)->CreateFixture(&inside, 0.0f);
    std::vector<b2Vec2> outline;
    for (engine::Vector2 p : scenes::GrainOutline(0)) outline.emplace_back(p.x, p.y);
    b2PolygonShape grain;
    grain.Set(outline.data(), static_cast<int>(outline.size()));
    for (const auto& child : rice.Rice_Contain->children()) {
      b2BodyDef def;
      engine::Vector3 p = child->transform().position();
      def.position.Set(p.x, p.y);
      def.angle = child->transform().rotation() * b2_pi / 180.0f;
      grains.push_back(world.CreateBody(&def));
      grains.back()->CreateFixture(&grain, 1.0f);
    }
  }
  void Step() { world.Step(1.0f / 60.0f, 8, 3); }
  // A bare bite: the last grain's body leaves the world, which then steps.
  void Bite() {
    if (grains.empty()) return;
    world.DestroyBody(grains.back());
    grains.pop_back();
    Step();
  }
};

void BM_PlaySceneIdleFrameInEat(benchmark::State& state) {
  PlayRun run;
  if (!run.eating() || run.diner().riceSpanwMachine() == nullptr) {
    state.SkipWithError("the play scene did not reach Eat with its bowl");
    return;
  }
  BareBowl bare(*run.diner().riceSpanwMachine());
  run.Step(30);
  std::uint64_t allocations = 0;
  std::uint64_t frames = 0;
  PairedTimer timer;
  timer.Run(
      state,
      [&] {
        run.KeepEating();
        allocations += bench_support::AllocationsDuring([&] { run.engine->Step(); });
        ++frames;
      },
      [&] { bare.Step(); });
  timer.Report(state);
  if (!run.eating()) state.SkipWithError("the meal left Eat while it was measured");
  state.counters["frames_per_s"] = state.counters["us"] > 0.0 ? 1e6 / state.counters["us"] : 0.0;
  state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
  state.counters["grains"] = static_cast<double>(run.diner().riceSpanwMachine()->Rice_stack_tree.size());
}
BENCHMARK(BM_PlaySceneIdleFrameInEat)->Unit(benchmark::kMicrosecond)->UseManualTime();

// A bite frame beside an idle frame of the same scene, in turns, and the bare world's idle step
// beside its bite (a body taken out, then a step). The bites are those of the level's meal, from
// the full bowl to the bite that would win it; then the bowl is laid again (not timed).
void BM_PlaySceneBiteFrame(benchmark::State& state) {
  PlayRun run;
  const int mealBites = run.MealBites();
  if (mealBites <= 0 ||
      static_cast<int>(run.diner().riceSpanwMachine()->Rice_stack_tree.size()) < mealBites) {
    state.SkipWithError("the level's bowl does not hold its meal");
    return;
  }
  auto bare = std::make_unique<BareBowl>(*run.diner().riceSpanwMachine());
  std::vector<double> bites;
  std::vector<double> idles;
  std::vector<double> bareBites;
  std::vector<double> bareIdles;
  std::vector<int> biteOfMeal;  // 0 for the meal's first bite
  std::uint64_t biteAllocations = 0;
  std::uint64_t idleAllocations = 0;
  for (auto* times : {&bites, &idles, &bareBites, &bareIdles}) {
    times->reserve(static_cast<std::size_t>(state.max_iterations));
  }
  biteOfMeal.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    if (!run.eating() || run.diner().CurrentCompleteGameValue >= mealBites) {
      run.engine->scenes().LoadScene("GamePlay");
      run.Step(kOpeningFrames);
      bare = std::make_unique<BareBowl>(*run.diner().riceSpanwMachine());
    }
    run.KeepEating();
    run.EmptyGauge();
    run.Step(40);  // the last bite's animation and burst are over
    std::uint64_t allocations = bench_support::AllocationsSoFar();
    idles.push_back(Seconds([&] { run.engine->Step(); }));
    idleAllocations += bench_support::AllocationsSoFar() - allocations;
    run.keys->pending = true;
    run.engine->Step();  // the press
    const int before = run.diner().CurrentCompleteGameValue;
    allocations = bench_support::AllocationsSoFar();
    const double bite = Seconds([&] { run.engine->Step(); });
    biteAllocations += bench_support::AllocationsSoFar() - allocations;
    if (run.diner().CurrentCompleteGameValue != before + 1) {
      state.SkipWithError("the frame after the press took no bite");
      return;
    }
    bites.push_back(bite);
    biteOfMeal.push_back(before);
    state.SetIterationTime(bite);
    bareIdles.push_back(Seconds([&] { bare->Step(); }));
    bareBites.push_back(Seconds([&] { bare->Bite(); }));
  }
  const double bite = Median(bites) * 1e6;
  const double idle = Median(idles) * 1e6;
  const double bareBite = Median(bareBites) * 1e6;
  const double bareIdle = Median(bareIdles) * 1e6;
  const auto frames = static_cast<double>(std::max<std::size_t>(bites.size(), 1));
  // Each bite over the idle frame taken just before it: a machine whose speed drifts (other work
  // on it) moves both alike, so this ratio drifts less than the ratio of the two medians.
  // The bite's own cost, each bite less the idle frame before it: about the same over the whole
  // meal, while the idle frame it is compared with shrinks as the bowl empties.
  std::vector<double> pairRatios;
  std::vector<double> pairExtras;
  for (std::size_t i = 0; i < bites.size() && i < idles.size(); ++i) {
    if (idles[i] > 0.0) pairRatios.push_back(bites[i] / idles[i]);
    pairExtras.push_back((bites[i] - idles[i]) * 1e6);
  }
  // The same by thirds of the meal: the full bowl's bites first.
  std::string thirds;
  for (int third = 0; third < 3; ++third) {
    std::vector<double> b;
    std::vector<double> i;
    for (std::size_t k = 0; k < bites.size(); ++k) {
      if (biteOfMeal[k] * 3 / mealBites != third) continue;
      b.push_back(bites[k]);
      i.push_back(idles[k]);
    }
    const double bm = Median(b) * 1e6;
    const double im = Median(i) * 1e6;
    char line[160];
    std::snprintf(line, sizeof line, "  bites %3d-%3d  idle %7.1f us, bite %7.1f us: %.2fx\n",
                  third * mealBites / 3 + 1, (third + 1) * mealBites / 3, im, bm, im > 0.0 ? bm / im : 0.0);
    thirds += line;
  }
  std::printf(
      "\nPlay scene, bite frame beside an idle frame (%zu of each, taken in turns, over meals of "
      "%d bites; medians, quartiles in brackets)\n"
      "  idle frame   %7.1f us  [%.1f .. %.1f]  %.2f allocations a frame\n"
      "  bite frame   %7.1f us  [%.1f .. %.1f]  %.2f allocations a bite\n"
      "  bite / idle  %7.2fx by wall time (goal 1.10x); bite by bite over the idle frame before it "
      "%.2fx [%.2f .. %.2f], by %.1f us [%.1f .. %.1f]\n"
      "  bare Box2D   idle step %.2f us, bite (a body out, then a step) %.2f us: %.2fx\n"
      "By thirds of the meal (the bowl emptying):\n%s\n",
      bites.size(), mealBites, idle, Quantile(idles, 0.25) * 1e6, Quantile(idles, 0.75) * 1e6,
      static_cast<double>(idleAllocations) / frames, bite, Quantile(bites, 0.25) * 1e6,
      Quantile(bites, 0.75) * 1e6, static_cast<double>(biteAllocations) / frames,
      idle > 0.0 ? bite / idle : 0.0, Median(pairRatios), Quantile(pairRatios, 0.25),
      Quantile(pairRatios, 0.75), Median(pairExtras), Quantile(pairExtras, 0.25), Quantile(pairExtras, 0.75),
      bareIdle, bareBite, bareIdle > 0.0 ? bareBite / bareIdle : 0.0, thirds.c_str());
  state.counters["idle_us"] = idle;
  state.counters["bite_us"] = bite;
  state.counters["bite_over_idle"] = idle > 0.0 ? bite / idle : 0.0;
  state.counters["bite_over_idle_by_pairs"] = Median(pairRatios);
  state.counters["bite_extra_us_by_pairs"] = Median(pairExtras);
  state.counters["allocations_per_idle_frame"] = static_cast<double>(idleAllocations) / frames;
  state.counters["allocations_per_bite"] = static_cast<double>(biteAllocations) / frames;
  state.counters["bare_idle_us"] = bareIdle;
  state.counters["bare_bite_us"] = bareBite;
  state.counters["bare_bite_over_idle"] = bareIdle > 0.0 ? bareBite / bareIdle : 0.0;
}
BENCHMARK(BM_PlaySceneBiteFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

// The physics step of the frozen bowl (the world's step alone, the whole physics stage of a frame
// with its transform syncing, and a bare Box2D world of the same static grains), then (in the
// same run; one engine at a time) the step of the same bowl poured live while its grains drop
// and settle, each pour timed from its first grain until it is Ready, then poured again.
void BM_FrozenBowlStepBesideSettlingStep(benchmark::State& state) {
  PlayRun run;
  const engine::PhysicsSettings settings = run.engine->GetModule<engine::Physics2DModule>()->settings();
  auto& module = *run.engine->GetModule<engine::Physics2DModule>();
  BareBowl bare(*run.diner().riceSpanwMachine());
  std::vector<double> frozenSteps;
  std::vector<double> frozenSyncedSteps;
  std::vector<double> bareSteps;
  engine::PhysicsWorld& still = run.physics();
  const std::uint64_t skippedBefore = still.stepsSkipped();
  const std::uint64_t takenBefore = still.stepsTaken();
  for (int i = 0; i < 1500; ++i) {
    run.KeepEating();
    frozenSteps.push_back(Seconds([&] { still.Step(settings); }));
    // The whole physics stage of a frame: bodies moved by code pulled in, the step, transforms
    // of moving bodies pushed out.
    frozenSyncedSteps.push_back(Seconds([&] { module.StepNow(); }));
    bareSteps.push_back(Seconds([&] { bare.Step(); }));
    run.engine->Step();
  }
  const double skipped = static_cast<double>(still.stepsSkipped() - skippedBefore);
  const double taken = static_cast<double>(still.stepsTaken() - takenBefore);
  run.engine->scenes().Register("Pour", [](engine::Scene& scene) {
    scene.AdoptRoot(engine::BuildPrefab(scenes::LiveRicePrefab(kLevelIndex)));
  });
  auto pour = [&run]() -> Rice_Spanw_Machine* {
    run.engine->scenes().LoadScene("Pour");
    run.Step(2);
    auto* rice = engine::FindObjectOfType<Rice_Spanw_Machine>();
    if (rice != nullptr) rice->Spawn_All_Rice();
    return rice;
  };
  Rice_Spanw_Machine* rice = pour();
  if (rice == nullptr) {
    state.SkipWithError("no live bowl");
    return;
  }
  std::vector<double> settlingSteps;
  std::vector<double> settlingFrames;
  int pours = 1;
  for (auto _ : state) {
    if (rice->state() == Rice_Spanw_Machine::State::Ready) {
      rice = pour();
      ++pours;
    }
    engine::PhysicsWorld& moving = run.physics();
    const double step = Seconds([&] { moving.Step(settings); });
    settlingSteps.push_back(step);
    settlingFrames.push_back(Seconds([&] { run.engine->Step(); }));
    state.SetIterationTime(step);
  }
  const double frozen = Median(frozenSteps) * 1e6;
  const double moving = Median(settlingSteps) * 1e6;
  state.counters["frozen_step_us"] = frozen;
  state.counters["frozen_stage_us"] = Median(frozenSyncedSteps) * 1e6;
  state.counters["bare_frozen_step_us"] = Median(bareSteps) * 1e6;
  state.counters["frozen_steps_skipped"] = skipped + taken > 0.0 ? skipped / (skipped + taken) : 0.0;
  state.counters["settling_step_us"] = moving;
  state.counters["frozen_over_settling"] = moving > 0.0 ? frozen / moving : 0.0;
  state.counters["settling_frame_us"] = Median(settlingFrames) * 1e6;
  state.counters["pours"] = pours;
}
BENCHMARK(BM_FrozenBowlStepBesideSettlingStep)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1500);

}  // namespace
