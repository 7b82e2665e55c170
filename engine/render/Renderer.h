#pragma once

#include <string>

#include "engine/render/DrawList.h"

namespace engine {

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
};

}  // namespace engine
