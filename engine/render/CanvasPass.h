#pragma once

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
  // Forwarded by the render system as components are enabled and disabled, so the pass can
  // keep its registries without walking the scene.
  virtual void OnComponentEnabled(Component&) {}
  virtual void OnComponentDisabled(Component&) {}
  // Whether what BuildDraw would append may differ from what it appended when this was last
  // asked; refreshes what it compares with. The default: always.
  virtual bool Changed(Engine&) { return true; }
};

}  // namespace engine
