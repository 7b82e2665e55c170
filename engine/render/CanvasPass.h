#pragma once

#include <cstdint>

namespace engine {

class Component;
class DrawRuns;
class Engine;
struct UIDrawContext;

// Draws the screen-space layer between the world and the overlay: the canvases of the UI.
// The UI module provides it; the render system only knows this interface.
class CanvasPass {
 public:
  virtual ~CanvasPass() = default;
  // Appends every graphic's commands, in drawing order.
  virtual void BuildDraw(Engine& engine, UIDrawContext& context) = 0;
  // Which of the pass's registries components of this one's type belong to (bits the pass
  // chooses, up to 1 << 23; 0: none), by the type alone, as an engine module answers.
  virtual std::uint32_t RegistriesFor(const Component&) const { return 0; }
  // Forwarded by the render system as components of the types it keeps are enabled and
  // disabled, so the pass can keep its registries without walking the scene.
  virtual void OnComponentEnabled(Component&, std::uint32_t /*registries*/) {}
  virtual void OnComponentDisabled(Component&, std::uint32_t /*registries*/) {}
  // The frame's walk: hands every graphic to `runs` in drawing order, saying whether what it
  // draws may differ from what it drew when last walked (and refreshing what that compares
  // with), and builds those `runs` asks for into the list it gives, with `context`'s other fields.
  virtual void BuildRuns(Engine& engine, const UIDrawContext& context, DrawRuns& runs) = 0;
};

}  // namespace engine
