// Cost of running tweens: one engine frame with N live tweens (a move, a scale and a fade mix,
// as a busy screen of panels and sprites would have).
#include <benchmark/benchmark.h>

#include <memory>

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
  engine::EngineConfig config;
  config.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
  engine::Engine engine(std::move(config));
  engine.AddModule<engine::TweenSystem>();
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
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTweens)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
