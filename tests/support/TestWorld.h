#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
class RenderSystem;
}  // namespace engine

namespace testing_support {

// A headless engine on the fixed 1/60 s clock with scripted input, captured log lines, the
// tween module and the recording sound backend (or the backend given).
// Input queued between steps is applied at the start of the next frame, as a device would.
// It draws with the null renderer: the UI gets pointer events, animators run, and each frame's
// draw list is kept (render().lastDrawList()). Each list built from what changed is checked
// against one built afresh, and a test whose frames differed fails.
class TestWorld {
 public:
  explicit TestWorld(std::uint64_t seed = 1, double dt = 1.0 / 60.0,
                     std::unique_ptr<engine::AudioBackend> audio = nullptr);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::RenderSystem& render() { return *render_; }
  engine::Scene& scene() { return *engine_->scenes().activeScene(); }

  void AddScene(const std::string& name, engine::SceneBuilder builder);
  // Registers a scene made by `builder` and loads it now (no frame runs).
  engine::Scene& LoadScene(const std::string& name, engine::SceneBuilder builder);
  void Step(int frames = 1);
  // Steps until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds);

  void PressKey(engine::KeyCode key);
  void ReleaseKey(engine::KeyCode key);
  // Both in the next frame: reads as down and up in one frame.
  void TapKey(engine::KeyCode key);
  void PointerDown(engine::Vector2 canvas);
  void PointerMove(engine::Vector2 canvas);
  void PointerUp(engine::Vector2 canvas);
  // A finger's tap in the middle of a UI object: down in the next frame, up in the one after,
  // both stepped. False (and nothing pressed) when the object is on no canvas.
  bool Click(const engine::GameObject& object);

  const std::vector<engine::LogEntry>& log() const { return log_.entries(); }
  bool LogContains(engine::LogLevel level, const std::string& text) const {
    return log_.Contains(level, text);
  }
  void ClearLog() { log_.Clear(); }

 private:
  class QueuedInput;
  engine::LogCapture log_;  // first: it outlives the engine, whose teardown may still log
  std::unique_ptr<engine::Engine> engine_;
  QueuedInput* input_ = nullptr;
  engine::RenderSystem* render_ = nullptr;
};

// Where the UI object's rectangle lies on its canvas (for an element that is not turned); an
// object that is no UI element fails the calling test, naming it, and gives an empty rectangle.
engine::Rect CanvasRectOf(const engine::GameObject& object);

}  // namespace testing_support
