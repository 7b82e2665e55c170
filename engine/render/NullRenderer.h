#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/BatchPlanner.h"
#include "engine/render/Renderer.h"

namespace engine {

// Headless drawing: nothing reaches a screen. The frame's draw list is still built (and kept by
// the RenderSystem), so tests see what would have been drawn. Screenshots are drawn off screen
// with SDL's software renderer, so even a headless run can save a picture.
//
// Batches and pictures are counted as the SDL renderer (default options) would draw the same
// list: its batches (BatchPlanner), the pictures the list samples (asset pages, text pages, mask and dissolve
// pictures).
class NullRenderer final : public Renderer {
 public:
  bool Render(const DrawList& list, const std::string& capturePath, std::string* error) override;
  bool Capture(const DrawList& list, const std::string& path, std::string* error) override;
  int lastFrameBatches() const override { return batches_; }
  std::vector<TexturePage> TexturePages(const DrawList& lastDrawn) const override;

 private:
  void Count(const DrawList& list);

  int batches_ = 0;
  BatchPlanner planner_;
};

}  // namespace engine
