#pragma once

#include <memory>

namespace engine {

class Engine;
class Renderer;
class RenderSystem;

// Adds what draws and animates a frame to an engine: the UI event system, the animator system
// and a RenderSystem with `renderer` that draws the canvases through the UI's pass.
RenderSystem& AddPresentation(Engine& engine, std::unique_ptr<Renderer> renderer);

}  // namespace engine
