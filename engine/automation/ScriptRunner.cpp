#include "engine/automation/ScriptRunner.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

bool AtFrameEnd(ScriptCommand::Kind kind) {
  return kind == ScriptCommand::Kind::Dump || kind == ScriptCommand::Kind::Quit;
}

Vector2 ToScreen(const ScriptCommand& c, Engine& engine, Vector2 current) {
  switch (c.space) {
    case ScriptCommand::Space::None: return current;
    case ScriptCommand::Space::Canvas: return engine.screen().CanvasToScreen(c.position);
    case ScriptCommand::Space::World: {
      if (Camera* camera = Camera::main()) return camera->WorldToScreenPoint(c.position, engine.screen());
      // No camera yet: the default view, 5 units above and below the origin.
      Rect v = engine.screen().Viewport();
      float ppu = v.height / 10.0f;
      return {v.x + v.width * 0.5f + c.position.x * ppu, v.y + v.height * 0.5f - c.position.y * ppu};
    }
  }
  return current;
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, std::ostream& dumpOut)
    : script_(std::move(script)), out_(dumpOut) {}

void ScriptRunner::OnInput(Engine& engine) {
  int frame = engine.timeline().frameCount();
  const auto& commands = script_.commands();
  InputState& input = InputSystem::Of(engine);
  while (next_ < commands.size() && commands[next_].frame <= frame) {
    const ScriptCommand& c = commands[next_++];
    if (c.frame < frame) continue;  // a frame already gone
    Vector2 at = ToScreen(c, engine, input.pointerPosition());
    switch (c.kind) {
      case ScriptCommand::Kind::KeyDown: input.PressKey(c.key); break;
      case ScriptCommand::Kind::KeyUp: input.ReleaseKey(c.key); break;
      case ScriptCommand::Kind::PointerDown: input.PointerDown(at); break;
      case ScriptCommand::Kind::PointerMove: input.PointerMove(at); break;
      case ScriptCommand::Kind::PointerUp: input.PointerUp(at); break;
      case ScriptCommand::Kind::HostMessage: engine.messages().Post({c.objectName, c.method, c.value}); break;
      case ScriptCommand::Kind::WindowSize:
        if (onWindowSize) {
          onWindowSize(c.width, c.height);
        } else {
          engine.screen().SetSize(c.width, c.height);
        }
        break;
      case ScriptCommand::Kind::Screenshot:
        if (onScreenshot) onScreenshot(c.path);
        break;
      case ScriptCommand::Kind::Dump:
      case ScriptCommand::Kind::Quit: break;
    }
  }
}

void ScriptRunner::OnFrameEnd(Engine& engine) {
  int frame = engine.timeline().frameCount();
  const auto& commands = script_.commands();
  while (nextEnd_ < commands.size() && commands[nextEnd_].frame <= frame) {
    const ScriptCommand& c = commands[nextEnd_++];
    if (c.frame < frame || !AtFrameEnd(c.kind)) continue;
    if (c.kind == ScriptCommand::Kind::Dump) WriteDumpLine(engine, out_);
    if (c.kind == ScriptCommand::Kind::Quit) engine.RequestQuit();
  }
}

void WriteDumpLine(Engine& engine, std::ostream& out) {
  out << engine.Dump().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out.flush();
}

}  // namespace engine
