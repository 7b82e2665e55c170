/*
 * Plays a list of timed commands into the engine through two hooks of the frame. OnInput applies
 * keys, pointer, messages, window size and screenshots; OnFrameEnd applies dumps, memory lines and
 * quit. Each hook walks the same list with its own cursor and passes over the other's kinds. Both
 * stop at the first command of a later frame, so the list must be in frame order. A target object
 * that is not found or is hidden sets error_, which ends input for good and asks the engine to
 * quit.
 */
#include "engine/automation/ScriptRunner.h"

#include "engine/assembly/MemoryReport.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

bool AtFrameEnd(ScriptCommand::Kind kind) {
  return kind == ScriptCommand::Kind::Dump || kind == ScriptCommand::Kind::Memory ||
         kind == ScriptCommand::Kind::Quit;
}

// The object at a dump path ("Root/Child/Leaf"): the active scene first, then the persistent one.
GameObject* FindByPath(Engine& engine, const std::string& path) {
  const std::size_t slash = path.find('/');
  // Without a slash, find gives npos and substr takes the whole path as the root name.
  // "UI/Panel/Button" gives the root "UI" and the child path "Panel/Button".
  const std::string rootName = path.substr(0, slash);
  for (Scene* scene : engine.scenes().loadedScenes()) {
    GameObject* root = scene->FindRoot(rootName);
    if (root == nullptr) continue;
    if (slash == std::string::npos) return root;
    // A root without that child does not end the search: a root of the same name in the next scene
    // is tried.
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Vector2 WorldToScreen(Engine& engine, Vector3 world) {
  if (Camera* camera = Camera::main()) return camera->WorldToScreenPoint(world, engine.screen());
  // No camera yet: the default view, 5 units above and below the origin.
  Rect v = engine.screen().Viewport();
  // A viewport 720 pixels high gives 72 pixels per unit. World y grows upwards and screen y
  // downwards, hence the minus below.
  float ppu = v.height / 10.0f;
  return {v.x + v.width * 0.5f + world.x * ppu, v.y + v.height * 0.5f - world.y * ppu};
}

// Where a click on the object lands: the centre of its UI rectangle, else its world position.
std::optional<Vector2> ObjectOnScreen(Engine& engine, const std::string& path, std::string* why) {
  GameObject* object = FindByPath(engine, path);
  if (object == nullptr) {
    *why = "no object at '" + path + "'";
    return std::nullopt;
  }
  if (!object->activeInHierarchy()) {
    *why = "the object '" + path + "' is hidden";
    return std::nullopt;
  }
  if (std::optional<Rect> rect = EventSystem::CanvasRect(*object)) {
    return engine.screen().CanvasToScreen(rect->center());
  }
  return WorldToScreen(engine, object->transform().position());
}

Vector2 ToScreen(const ScriptCommand& c, Engine& engine, Vector2 current) {
  switch (c.space) {
    case ScriptCommand::Space::Object: return current;  // resolved by the caller
    case ScriptCommand::Space::None: return current;
    case ScriptCommand::Space::Canvas: return engine.screen().CanvasToScreen(c.position);
    case ScriptCommand::Space::World: return WorldToScreen(engine, c.position);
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
  while (error_.empty() && next_ < commands.size() && commands[next_].frame <= frame) {
    const ScriptCommand& c = commands[next_++];
    // Dropped, not played late: if the first frame seen is 5, a command for frame 3 is skipped.
    if (c.frame < frame) continue;  // a frame already gone
    // The pointer is read anew for each command, so one without a position acts where the pointer
    // is by then.
    Vector2 at = ToScreen(c, engine, input.pointerPosition());
    if (c.space == ScriptCommand::Space::Object) {
      std::string why;
      std::optional<Vector2> onScreen = ObjectOnScreen(engine, c.target, &why);
      if (!onScreen) {
        error_ = script_.source() + ":" + std::to_string(c.line) + ": " + why;
        // The frame still runs to its end, and OnFrameEnd does not look at error_, so dumps due
        // now are written.
        engine.RequestQuit();
        return;
      }
      at = *onScreen;
    }
    switch (c.kind) {
      case ScriptCommand::Kind::KeyDown: input.PressKey(c.key); break;
      case ScriptCommand::Kind::KeyUp: input.ReleaseKey(c.key); break;
      case ScriptCommand::Kind::PointerDown: input.PointerDown(at); break;
      case ScriptCommand::Kind::PointerMove: input.PointerMove(at); break;
      case ScriptCommand::Kind::PointerUp: input.PointerUp(at); break;
      // Engine::Step delivers messages after the input hooks, so this one goes out in the same
      // frame, before Start and Update.
      case ScriptCommand::Kind::HostMessage: engine.messages().Post({c.objectName, c.method, c.value}); break;
      case ScriptCommand::Kind::WindowSize:
        if (onWindowSize) {
          onWindowSize(c.width, c.height);
        } else {
          // Without a handler the engine's screen is resized directly; a screenshot without one is
          // dropped.
          engine.screen().SetSize(c.width, c.height);
        }
        break;
      case ScriptCommand::Kind::Screenshot:
        if (onScreenshot) onScreenshot(c.path);
        break;
      case ScriptCommand::Kind::Dump:
      case ScriptCommand::Kind::Memory:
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
    if (c.kind == ScriptCommand::Kind::Memory) WriteMemoryLine(engine, out_);
    // The loop goes on after a quit, so a dump listed behind it for the same frame is still
    // written.
    if (c.kind == ScriptCommand::Kind::Quit) engine.RequestQuit();
  }
}

void WriteMemoryLine(Engine& engine, std::ostream& out) {
  Scene* scene = engine.scenes().activeScene();
  nlohmann::ordered_json line = {{"frame", engine.timeline().frameCount()},
                                 {"scene", scene != nullptr ? scene->name() : std::string()},
                                 {"memory", MemoryReport::Build(engine)}};
  // Indent -1 keeps the JSON on one line, and "replace" substitutes invalid UTF-8, where the
  // default handler would throw.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out.flush();
}

void WriteDumpLine(Engine& engine, std::ostream& out) {
  // Engine::Dump empties the log it has collected, so each dump shows only the entries since the
  // one before.
  out << engine.Dump().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out.flush();
}

}  // namespace engine
