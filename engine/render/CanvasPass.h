#pragma once

#include <cstdint>

namespace engine {

class Component;
class Engine;
struct UIDrawContext;

// Draws the screen-space layer between the world and the overlay: the canvases of the UI.
// The UI module provides it; the render system only knows this interface.
class CanvasPass {
 public:
  virtual ~CanvasPass() = default;
  virtual void BuildDraw(Engine& engine, UIDrawContext& context) = 0;
  // Which of the pass's registries components of this one's type belong to (bits the pass
  // chooses, up to 1 << 23; 0: none), by the type alone, as an engine module answers.
  virtual std::uint32_t RegistriesFor(const Component&) const { return 0; }
  // Forwarded by the render system as components of the types it keeps are enabled and
  // disabled, so the pass can keep its registries without walking the scene.
  virtual void OnComponentEnabled(Component&, std::uint32_t /*registries*/) {}
  virtual void OnComponentDisabled(Component&, std::uint32_t /*registries*/) {}
  // Whether what BuildDraw would append may differ from what it appended when this was last
  // asked; refreshes what it compares with. The default: always.
  virtual bool Changed(Engine&) { return true; }
};

}  // namespace engine
