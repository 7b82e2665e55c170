// Cost of running tweens: one frame of the whole engine with N live tweens (a move, a scale and a fade mix,
// as a busy screen of panels and sprites would have), beside a bare loop that eases the same
// values in plain arrays.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PairedTimer.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

class Tinted : public engine::Component {
 public:
  engine::Color color{};
};

void BM_FrameWithTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::EngineDevicesDef devices;
  devices.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
  std::unique_ptr<engine::Engine> built = engine::BuildEngine(std::move(devices));
  engine::Engine& engine = *built;
  engine.scenes().Register("Bench", [count](engine::Scene& s) {
    for (int i = 0; i < count; ++i) s.CreateRoot("o").AddComponent<Tinted>();
  });
  engine.Start("Bench");
  int i = 0;
  for (const auto& root : engine.scenes().activeScene()->roots()) {
    // Long enough never to finish during the run: the cost of steady tweening.
    switch (i++ % 3) {
      case 0: engine::Tweens::Move(root->transform(), {5.0f, 3.0f, 0.0f}, 1e6f); break;
      case 1: engine::Tweens::Scale(root->transform(), 2.0f, 1e6f).SetEase(engine::Ease::InOutSine); break;
      default: engine::Tweens::Fade(*root->GetComponent<Tinted>(), 0.0f, 1e6f).SetUnscaled(); break;
    }
  }
  // The same work without an engine: positions, scales and alphas eased in arrays.
  struct Bare {
    engine::Vector3 value{};
    engine::Vector3 from{};
    engine::Vector3 to{};
    engine::Ease ease = engine::Ease::OutQuad;
  };
  std::vector<Bare> bare(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < bare.size(); ++k) {
    bare[k].to = k % 3 == 0 ? engine::Vector3{5.0f, 3.0f, 0.0f} : engine::Vector3{2.0f, 2.0f, 2.0f};
    bare[k].ease =
        k % 3 == 1 ? engine::Ease::InOutSine : (k % 3 == 0 ? engine::Ease::OutQuad : engine::Ease::Linear);
  }
  float elapsed = 0.0f;
  PairedTimer timer;
  timer.Run(
      state, [&] { engine.Step(); },
      [&] {
        elapsed += 1.0f / 60.0f;
        for (Bare& b : bare) {
          float share = engine::EaseValue(b.ease, elapsed / 1e6f);
          b.value = b.from + (b.to - b.from) * share;
        }
        benchmark::DoNotOptimize(bare.data());
      });
  timer.Report(state);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTweens)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
