#pragma once

namespace engine {

class Engine;
struct UIDrawContext;

// Draws the screen-space layer between the world and the overlay: the canvases of the UI.
// The UI module provides it; the render system only knows this interface.
class CanvasPass {
 public:
  virtual ~CanvasPass() = default;
  virtual void BuildDraw(Engine& engine, UIDrawContext& context) = 0;
};

}  // namespace engine
