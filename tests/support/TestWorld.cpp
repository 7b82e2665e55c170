#include "support/TestWorld.h"

#include <cstdlib>

#include "engine/assembly/BuildEngine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/skeleton/SkeletonModule.h"
#include "engine/tween/TweenSystem.h"

namespace testing_support {

class TestWorld::QueuedInput final : public engine::EngineModule {
 public:
  std::vector<std::function<void(engine::Engine&)>> pending;
  void OnInput(engine::Engine& e) override {
    auto now = std::move(pending);
    pending.clear();
    for (auto& action : now) action(e);
  }
};

TestWorld::TestWorld(std::uint64_t seed, double dt) {
  stderrWas_ = engine::Logger::Instance().stderrSink();
  engine::Logger::Instance().SetStderrSink(false);
  subscription_ =
      engine::Logger::Instance().Subscribe([this](const engine::LogEntry& e) { log_.push_back(e); });
  engine::EngineConfig config;
  config.clock = std::make_unique<engine::FixedClock>(dt);
  config.seed = seed;
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  engine_->AddModule<engine::InputSystem>();
  input_ = &engine_->AddModule<QueuedInput>();
  engine_->AddModule<engine::TweenSystem>();
  engine_->AddModule<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>());
  // The engine modules the game runs with that need no device.
  engine_->AddModule<engine::Physics2DModule>();
  engine_->AddModule<engine::SkeletonModule>();
  engine::Assets::SetDirectory(engine::Assets::DirectoryFromEnvironment(CARBCOURT_SOURCE_DIR "/assets"));
  render_ = &engine::AddPresentation(*engine_, std::make_unique<engine::NullRenderer>());
}

TestWorld::~TestWorld() {
  engine_.reset();
  engine::Logger::Instance().Unsubscribe(subscription_);
  engine::Logger::Instance().SetStderrSink(stderrWas_);
}

void TestWorld::AddScene(const std::string& name, engine::SceneBuilder builder) {
  engine_->scenes().Register(name, std::move(builder));
}

engine::Scene& TestWorld::LoadScene(const std::string& name, engine::SceneBuilder builder) {
  AddScene(name, std::move(builder));
  engine_->Start(name);
  return scene();
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

void TestWorld::StepSeconds(double seconds) {
  double until = engine_->timeline().unscaledTime() + seconds - 1e-9;
  while (engine_->timeline().unscaledTime() < until) engine_->Step();
}

void TestWorld::PressKey(engine::KeyCode key) {
  input_->pending.push_back([key](engine::Engine& e) { engine::InputSystem::Of(e).PressKey(key); });
}

void TestWorld::ReleaseKey(engine::KeyCode key) {
  input_->pending.push_back([key](engine::Engine& e) { engine::InputSystem::Of(e).ReleaseKey(key); });
}

void TestWorld::TapKey(engine::KeyCode key) {
  PressKey(key);
  ReleaseKey(key);
}

void TestWorld::PointerDown(engine::Vector2 canvas) {
  input_->pending.push_back([canvas](engine::Engine& e) {
    engine::InputSystem::Of(e).PointerDown(e.screen().CanvasToScreen(canvas));
  });
}

void TestWorld::PointerMove(engine::Vector2 canvas) {
  input_->pending.push_back([canvas](engine::Engine& e) {
    engine::InputSystem::Of(e).PointerMove(e.screen().CanvasToScreen(canvas));
  });
}

void TestWorld::PointerUp(engine::Vector2 canvas) {
  input_->pending.push_back([canvas](engine::Engine& e) {
    engine::InputSystem::Of(e).PointerUp(e.screen().CanvasToScreen(canvas));
  });
}

bool TestWorld::LogContains(engine::LogLevel level, const std::string& text) const {
  for (const auto& e : log_) {
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testing_support
