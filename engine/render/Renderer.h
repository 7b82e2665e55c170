#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture a renderer holds for drawing: an asset's page, a shared page of rendered texts, a
// worked-out mask or dissolve picture. Four bytes a pixel.
struct TexturePage {
  std::string name;  // the picture's file, or what made it ("text page 1", "effect")
  int width = 0;
  int height = 0;
  std::size_t bytes() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  }
};

// Turns a frame's draw list into a picture. The SDL renderer draws into the window; the null
// renderer draws nothing (headless runs), the list itself being what tests look at.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // False while nothing should be drawn (the app is in the background).
  virtual bool CanDraw() const { return true; }
  // Draws one frame and presents it. With a `capturePath`, the frame is also written there as
  // PNG. Returns false (with `error`) only when the capture failed.
  virtual bool Render(const DrawList& list, const std::string& capturePath, std::string* error) = 0;
  // Writes the picture of `list` as PNG, presenting nothing: how the last frame is saved after
  // the loop has ended.
  virtual bool Capture(const DrawList& list, const std::string& path, std::string* error) = 0;
  // Puts a picture on the device ahead of its first draw, letting go of its pixels as a draw's
  // upload would (a page read ahead for a screen to come). Renderers without a device leave it.
  virtual void Prepare(const std::shared_ptr<const Texture>& /*picture*/) {}
  // Draw batches of the last frame drawn: one per run of commands sampling the same picture
  // through the same clip.
  virtual int lastFrameBatches() const = 0;
  // Every picture held for drawing now, `lastDrawn` being the list of the last frame, largest
  // first.
  virtual std::vector<TexturePage> TexturePages(const DrawList& lastDrawn) const = 0;
};

}  // namespace engine
