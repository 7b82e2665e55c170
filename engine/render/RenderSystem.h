#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

namespace engine {

class WorldDrawable;

// Builds each frame's draw list and hands it to the renderer: the world through the main
// camera (sprites by sorting layer and order, cut by sprite masks), then the canvases, then
// the overlay. Keeps the list of the last frame for tests and for saving it as a picture.
class RenderSystem final : public EngineModule {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer, FontSettings fonts = {});
  ~RenderSystem() override;

  void OnDraw(Engine& engine) override;

  // Builds a frame's list without drawing it.
  void Build(Engine& engine, DrawList& out);
  const DrawList& lastDrawList() const { return last_; }
  int framesDrawn() const { return framesDrawn_; }

  Renderer& renderer() { return *renderer_; }
  TextCache& textCache() { return text_; }
  Overlay& overlay() { return overlay_; }
  // What draws the canvases between the world and the overlay (the UI's pass); none: no canvases.
  void SetCanvasPass(std::unique_ptr<CanvasPass> pass) { canvases_ = std::move(pass); }

  // Sorting layers, back to front. "Default" is always there (first unless placed).
  void SetSortingLayers(std::vector<std::string> names);
  const std::vector<std::string>& sortingLayers() const { return layers_; }
  // Index of a layer; an unknown name is reported once and sorts as "Default".
  int SortingLayerIndex(std::string_view name);

  // The picture of this frame is saved when it is drawn (the script's "screenshot").
  void RequestScreenshot(std::string path) { pendingScreenshots_.push_back(std::move(path)); }
  // Saves the last drawn frame. False, with `error`, when it could not be written.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // Requested screenshots that could not be written or were skipped (each one is in the log).
  int failedScreenshots() const { return failedScreenshots_; }

 private:
  struct Sorted {
    const WorldDrawable* drawable = nullptr;
    int layer = 0;
    int order = 0;
    float z = 0.0f;
    std::size_t sequence = 0;
  };

  std::unique_ptr<Renderer> renderer_;
  TextCache text_;
  Overlay overlay_;
  std::unique_ptr<CanvasPass> canvases_;
  std::vector<std::string> layers_{"Default"};
  std::unordered_map<std::string, int> layerIndex_;
  std::vector<std::string> reportedLayers_;
  std::vector<std::string> pendingScreenshots_;
  DrawList building_;
  DrawList last_;
  std::vector<Sorted> sorted_;
  int framesDrawn_ = 0;
  int failedScreenshots_ = 0;
};

}  // namespace engine
