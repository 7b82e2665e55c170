/*
 * Builds an engine on a fixed clock and drives it frame by frame. The input calls only queue
 * actions, which a driver module plays in its OnInput, so a key or pointer call has no effect
 * until a Step follows. The destructor turns any draw list mismatch counted along the way into a
 * test failure.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/assembly/BuildEngine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UILayout.h"
#include "support/ProcessState.h"

namespace testing_support {

// Holds queued actions in call order until the engine asks its modules for input.
class TestWorld::QueuedInput final : public engine::EngineModule {
 public:
  std::vector<std::function<void(engine::Engine&)>> pending;
  void OnInput(engine::Engine& e) override {
    // Taken out before running, so an action that queues more input adds to the emptied list, not
    // the one being walked, and the addition waits for the next frame.
    auto now = std::move(pending);
    pending.clear();
    for (auto& action : now) action(e);
  }
};

TestWorld::TestWorld(std::uint64_t seed, double dt, std::unique_ptr<engine::AudioBackend> audio) {
  // Runs before the engine is built, so the reset cannot overwrite the seed the engine sets.
  ResetRunState();
  engine::EngineDevicesDef devices;
  devices.audio = std::move(audio);
  devices.clock = std::make_unique<engine::FixedClock>(dt);
  devices.seed = seed;
  devices.assetsFolder = CARBCOURT_SOURCE_DIR "/assets";
  devices.tablesFolder = CARBCOURT_SOURCE_DIR "/data";
  auto input = std::make_unique<QueuedInput>();
  // Ownership moves into the devices just below; this plain pointer stays for queueing input and
  // must not be used once the engine is gone.
  input_ = input.get();
  devices.drivers.push_back(std::move(input));
  engine_ = engine::BuildEngine(std::move(devices));
  render_ = engine_->GetModule<engine::RenderSystem>();
  // Every frame whose list is built from what changed is compared with a list built afresh.
  render_->SetBuildCheck(true);
}

TestWorld::~TestWorld() {
  EXPECT_EQ(render_->buildMismatches(), 0)
      << "a frame's draw list built from what changed differed from one built afresh (see the log)";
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
  // The small allowance absorbs rounding: sixty steps of 1/60 may add up to just under 1 second,
  // and without it a 61st frame would run. Zero seconds runs no frame.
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
    // Converted when the action runs, so it uses the screen as it is in that frame, not when the
    // call was made.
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

bool TestWorld::Click(const engine::GameObject& object) {
  // Resolved once, before the press, so the release goes to the same spot even if the first frame
  // moves the object.
  std::optional<engine::UIElement> element = engine::UILayout::Resolve(object);
  if (!element) return false;
  PointerDown(element->CanvasCenter());
  Step();
  PointerUp(element->CanvasCenter());
  Step();
  return true;
}

engine::Rect CanvasRectOf(const engine::GameObject& object) {
  std::optional<engine::UIElement> element = engine::UILayout::Resolve(object);
  EXPECT_TRUE(element.has_value()) << object.name;
  if (!element) return {};
  // Maps two opposite corners and takes their difference. If toCanvas doubles sizes and shifts by
  // (10, 20), a rect of 50 by 30 at (0, 0) has corners (10, 20) and (110, 80), giving 100 by 60 at
  // (10, 20).
  const engine::Vector2 a = element->toCanvas.Apply({element->rect.x, element->rect.y});
  const engine::Vector2 b = element->toCanvas.Apply(
      {element->rect.x + element->rect.width, element->rect.y + element->rect.height});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace testing_support
