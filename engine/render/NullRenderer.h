#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Headless drawing: nothing reaches a screen. The frame's draw list is still built (and kept by
// the RenderSystem), so tests see what would have been drawn. Screenshots are drawn off screen
// with SDL's software renderer, so even a headless run can save a picture.
class NullRenderer final : public Renderer {
 public:
  bool Render(const DrawList& list, const std::string& capturePath, std::string* error) override;
  bool Capture(const DrawList& list, const std::string& path, std::string* error) override;

  int framesRendered() const { return frames_; }
  std::size_t lastCommandCount() const { return lastCommands_; }

 private:
  int frames_ = 0;
  std::size_t lastCommands_ = 0;
};

}  // namespace engine
