#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/DrawKey.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

namespace engine {

class Camera;
class SpriteMask;
class WorldDrawable;

// Builds each frame's draw list and hands it to the renderer: the world through the main
// camera (sprites by sorting layer and order, cut by sprite masks), then the canvases, then
// the overlay. Keeps the list of the last frame for tests and for saving it as a picture.
//
// What it draws it keeps in registries, updated as components are enabled and disabled: a
// frame never walks the scene or tests component types. Sort keys are kept with the drawables
// and re-sorted only when one changed. When nothing that shapes the picture changed (every
// drawable says so, the camera and the screen stayed), the last frame's list is drawn again.
class RenderSystem final : public EngineModule {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer, FontSettings fonts = {});
  ~RenderSystem() override;

  void OnDraw(Engine& engine) override;
  // The atlases only the unloaded scene used are let go, with their pictures.
  void OnSceneActivated(Engine& engine, Scene& scene) override;
  std::uint32_t RegistriesFor(const Component& component) const override;
  void OnComponentEnabled(Engine& engine, Component& component, std::uint32_t registries) override;
  void OnComponentDisabled(Engine& engine, Component& component, std::uint32_t registries) override;
  // Dumps carry "render": the last frame's batches and the pictures held for drawing.
  void ContributeDump(Engine& engine, nlohmann::ordered_json& dump) override;

  // Builds a frame's list without drawing it.
  void Build(Engine& engine, DrawList& out);
  const DrawList& lastDrawList() const { return last_; }
  int framesDrawn() const { return framesDrawn_; }
  // Frames whose list was built afresh; the others drew the previous list again.
  int framesBuilt() const { return framesBuilt_; }

  // The main camera: the first enabled camera on an object tagged "MainCamera", else the first
  // enabled camera; null if none.
  Camera* mainCamera() const;
  CanvasPass* canvasPass() const { return canvases_.get(); }

  Renderer& renderer() { return *renderer_; }
  // Draw batches of the last frame drawn (see Renderer::lastFrameBatches).
  int lastFrameBatches() const { return renderer_->lastFrameBatches(); }
  // The pictures held for drawing, largest first; their files named from the assets folder.
  std::vector<TexturePage> TexturePages() const;
  static std::size_t TotalBytes(const std::vector<TexturePage>& pages);
  TextCache& textCache() { return text_; }
  Overlay& overlay() { return overlay_; }
  // What draws the canvases between the world and the overlay (the UI's pass); none: no canvases.
  // Set before the first component is enabled: the engine asks once per type what is kept.
  void SetCanvasPass(std::unique_ptr<CanvasPass> pass) { canvases_ = std::move(pass); }

  // Sorting layers, back to front. "Default" is always there (first unless placed).
  void SetSortingLayers(std::vector<std::string> names);
  // Index of a layer; an unknown name is reported once and sorts as "Default".
  int SortingLayerIndex(std::string_view name);

  // The picture of this frame is saved when it is drawn (the script's "screenshot").
  void RequestScreenshot(std::string path) { pendingScreenshots_.push_back(std::move(path)); }
  // Saves the last drawn frame. False, with `error`, when it could not be written.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // Requested screenshots that could not be written or were skipped (each one is in the log).
  int failedScreenshots() const { return failedScreenshots_; }

 private:
  // The registries a component type may be in (RegistriesFor); the canvas pass's own above these.
  enum Registry : std::uint32_t {
    kWorldDrawables = 1u << 0,
    kMasks = 1u << 1,
    kCameras = 1u << 2,
    kOverlayClients = 1u << 3,
    kCanvasPassShift = 8,
  };
  // A registered world drawable with its cached sort key. A drawable that goes leaves its entry
  // empty (null, its key kept so the list stays sorted) until the next refresh closes the gaps.
  struct Sorted {
    WorldDrawable* drawable = nullptr;
    std::string layerName;  // the name `key.layer` was looked up for
    DrawKey key;
    unsigned chainVersion = 0;  // of the transform when key.z was taken
  };
  // What the whole frame's picture depends on apart from its components.
  struct View {
    int screenWidth = 0;
    int screenHeight = 0;
    Rect viewport{};
    float canvasScale = 0.0f;
    const Camera* camera = nullptr;
    float pixelsPerUnit = 0.0f;
    Vector3 eye{};
    Color background{};
    unsigned layersVersion = 0;
    std::uint64_t fontsVersion = 0;
    bool operator==(const View&) const = default;
  };

  // Draw order: sorting layer, order in layer, depth (far first), then enable order.
  static bool DrawsBefore(const Sorted& a, const Sorted& b) { return a.key.DrawsBefore(b.key); }
  // Takes a drawable that goes out of the draw order, keeping the others' order.
  void Unfile(const WorldDrawable& drawable);
  static void InsertionSort(std::vector<Sorted>& list);
  // Refreshes every sort key and snapshot; true when the frame may look different.
  bool Changed(Engine& engine);
  bool RefreshSortKeys();
  template <class T, class U>
  static void Unregister(std::vector<T*>& list, const U* item);

  std::unique_ptr<Renderer> renderer_;
  TextCache text_;
  Overlay overlay_;
  std::unique_ptr<CanvasPass> canvases_;
  std::vector<std::string> layers_{"Default"};
  unsigned layersVersion_ = 0;
  std::vector<std::string> reportedLayers_;
  std::vector<std::string> pendingScreenshots_;
  DrawList building_;
  DrawList last_;
  std::vector<Sorted> sorted_;  // registered world drawables, sorted when sortedValid_
  std::size_t unfiled_ = 0;     // entries of sorted_ left empty by drawables that went
  bool sortedValid_ = false;
  std::uint64_t nextSequence_ = 0;
  std::vector<const SpriteMask*> masks_;
  std::vector<OverlayClient*> overlayClients_;
  std::vector<Camera*> cameras_;
  bool registryChanged_ = true;
  View view_{};
  bool built_ = false;
  bool overlayDrawn_ = false;  // last_ holds a list built by OnDraw
  int framesDrawn_ = 0;
  int framesBuilt_ = 0;
  int failedScreenshots_ = 0;
};

}  // namespace engine
