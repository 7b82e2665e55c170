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
#include "engine/render/DrawRuns.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/UIDrawContext.h"

namespace engine {

class Camera;
class SpriteMask;
class WorldDrawable;
struct ActiveMask;

// Builds each frame's draw list and hands it to the renderer: the world through the main
// camera (sprites by sorting layer and order, cut by sprite masks), then the canvases, then
// the overlay. Keeps the list of the last frame for tests and for saving it as a picture.
//
// What it draws it keeps in registries, updated as components are enabled and disabled: a
// frame never walks the scene or tests component types. Sort keys are kept with the drawables
// and re-sorted only when one changed. Each drawable's and graphic's commands are kept from the
// frame before (DrawRuns): a frame builds again only those that say they changed or that came,
// and keeps the others' commands without asking them again, so a frame's cost follows what
// changed, not the scene's size. The whole list is built afresh when the view changed (screen,
// camera, sorting layers, fonts, glyph pages), while sprite masks or the overlay are drawn, and
// while a text waits for its glyphs.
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

  // Builds a frame's whole list afresh without drawing it (nothing kept is used or changed).
  void Build(Engine& engine, DrawList& out);
  // Where the last drawn list differs from a list built afresh now, without the overlay; empty
  // when they agree. What the tests and the build check compare a list built from changes with.
  std::string DifferenceFromFreshBuild(Engine& engine);
  // When on, every frame whose list was built from what changed is compared with one built
  // afresh; a difference is logged as an error and counted (a check for tests and debugging: it
  // costs a whole build a frame).
  void SetBuildCheck(bool on) { buildCheck_ = on; }
  int buildMismatches() const { return buildMismatches_; }
  const DrawList& lastDrawList() const { return last_; }
  int framesDrawn() const { return framesDrawn_; }
  // Frames whose list was built afresh; the others drew the previous list again.
  int framesBuilt() const { return framesBuilt_; }
  // Frames whose whole list was built afresh (a subset of framesBuilt).
  int framesBuiltWhole() const { return framesBuiltWhole_; }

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
    unsigned chainVersion = 0;             // of the transform when key.z was taken
    std::uint32_t run = DrawRuns::kNoRun;  // where the frame's walk last put its commands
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
    std::uint64_t glyphEpoch = 0;  // a glyph page cleared: texts kept from before may show others
    bool operator==(const View&) const = default;
  };

  // Draw order: sorting layer, order in layer, depth (far first), then enable order.
  static bool DrawsBefore(const Sorted& a, const Sorted& b) { return a.key.DrawsBefore(b.key); }
  // Takes a drawable that goes out of the draw order, keeping the others' order.
  void Unfile(const WorldDrawable& drawable);
  static void InsertionSort(std::vector<Sorted>& list);
  // Refreshes the sort keys and the view's snapshot; true when the whole list is to be built
  // afresh this frame.
  bool NeedsWholeBuild(Engine& engine);
  bool RefreshSortKeys();
  // Sets the frame's own fields of `out`; true, with the world's transform, under a main camera.
  bool StartList(Engine& engine, DrawList& out, Affine2D* worldToScreen);
  // The sprite masks as this frame's world pass sees them.
  void CollectMasks(const Affine2D& worldToScreen, std::vector<ActiveMask>& out);
  // Builds every command afresh into `out`, asking no drawable whether it changed; the overlay
  // too when `overlay` (it is drawn once: asking for it again finds nothing).
  void BuildFresh(Engine& engine, DrawList& out, bool overlay);
  // The frame's walk: into last_, keeping what did not change, or (`whole`) every command built
  // afresh. True when the list changed.
  bool BuildFrame(Engine& engine, bool whole);
  // What the canvases are drawn with into `out` (built by StartList).
  UIDrawContext CanvasContext(Engine& engine, DrawList& out);
  void CheckBuild(Engine& engine);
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
  DrawList building_;  // storage lent to a list built or put together afresh; empty between frames
  DrawList last_;
  DrawList fresh_;  // what the build check compares with
  DrawRuns runs_;
  std::vector<ActiveMask> activeMasks_;
  std::vector<Sorted> sorted_;  // registered world drawables, sorted when sortedValid_
  std::size_t unfiled_ = 0;     // entries of sorted_ left empty by drawables that went
  bool sortedValid_ = false;
  std::uint64_t nextSequence_ = 0;
  std::vector<const SpriteMask*> masks_;
  std::vector<OverlayClient*> overlayClients_;
  std::vector<Camera*> cameras_;
  bool registryChanged_ = true;  // a mask or a camera came or went
  View view_{};
  bool built_ = false;
  bool overlayDrawn_ = false;  // last_ holds a list built by OnDraw
  int framesDrawn_ = 0;
  int framesBuilt_ = 0;
  int framesBuiltWhole_ = 0;
  bool buildCheck_ = false;
  int buildMismatches_ = 0;
  int failedScreenshots_ = 0;
};

}  // namespace engine
