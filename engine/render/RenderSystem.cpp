#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Textures.h"
#include "engine/render/UIDrawContext.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, FontSettings fonts)
    : renderer_(std::move(renderer)),
      text_(fonts.chinese.path.empty() && fonts.japanese.path.empty()
                ? FontSettings::Find(Textures::assetsRoot())
                : std::move(fonts)) {
  SetSortingLayers({"Default"});
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::InsertionSort(std::vector<Sorted>& list) {
  // Costs one pass plus the moves of the entries out of place: nearly sorted lists stay cheap.
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (!DrawsBefore(list[i], list[i - 1])) continue;
    Sorted moving = std::move(list[i]);
    std::size_t j = i;
    for (; j > 0 && DrawsBefore(moving, list[j - 1]); --j) list[j] = std::move(list[j - 1]);
    list[j] = std::move(moving);
  }
}

template <class T, class U>
void RenderSystem::Unregister(std::vector<T*>& list, const U* item) {
  if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

std::uint32_t RenderSystem::RegistriesFor(const Component& c) const {
  std::uint32_t registries = 0;
  if (dynamic_cast<const WorldDrawable*>(&c) != nullptr) {
    registries |= kWorldDrawables;
  } else if (dynamic_cast<const SpriteMask*>(&c) != nullptr) {
    registries |= kMasks;
  } else if (dynamic_cast<const Camera*>(&c) != nullptr) {
    registries |= kCameras;
  }
  if (dynamic_cast<const OverlayClient*>(&c) != nullptr) registries |= kOverlayClients;
  if (canvases_ != nullptr) registries |= canvases_->RegistriesFor(c) << kCanvasPassShift;
  return registries;
}

void RenderSystem::OnComponentEnabled(Engine&, Component& c, std::uint32_t registries) {
  // The engine tested the type once for all components of it: the registries say what `c` is.
  if ((registries & kWorldDrawables) != 0) {
    auto& d = static_cast<WorldDrawable&>(c);
    Sorted entry{
        &d,
        d.sortingLayerName,
        {SortingLayerIndex(d.sortingLayerName), d.sortingOrder, d.transform().position().z, nextSequence_++},
        d.transform().chainVersion()};
    d.drawKey_ = entry.key;
    // Into its place in a sorted list (a drawable that comes and goes costs no re-sort).
    if (sortedValid_) {
      sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), entry, DrawsBefore), std::move(entry));
    } else {
      sorted_.push_back(std::move(entry));
    }
  }
  if ((registries & kMasks) != 0) masks_.push_back(static_cast<SpriteMask*>(&c));
  if ((registries & kCameras) != 0) cameras_.push_back(static_cast<Camera*>(&c));
  if ((registries & kOverlayClients) != 0) overlayClients_.push_back(dynamic_cast<OverlayClient*>(&c));
  if (std::uint32_t pass = registries >> kCanvasPassShift; pass != 0 && canvases_ != nullptr) {
    canvases_->OnComponentEnabled(c, pass);
  }
  if ((registries & (kMasks | kCameras)) != 0) registryChanged_ = true;
}

void RenderSystem::OnComponentDisabled(Engine&, Component& c, std::uint32_t registries) {
  if ((registries & kWorldDrawables) != 0) Unfile(static_cast<const WorldDrawable&>(c));
  if ((registries & kMasks) != 0) Unregister(masks_, static_cast<const SpriteMask*>(&c));
  if ((registries & kCameras) != 0) Unregister(cameras_, static_cast<const Camera*>(&c));
  if ((registries & kOverlayClients) != 0)
    Unregister(overlayClients_, dynamic_cast<const OverlayClient*>(&c));
  if (std::uint32_t pass = registries >> kCanvasPassShift; pass != 0 && canvases_ != nullptr) {
    canvases_->OnComponentDisabled(c, pass);
  }
  if ((registries & (kMasks | kCameras)) != 0) registryChanged_ = true;
}

void RenderSystem::Unfile(const WorldDrawable& d) {
  auto found = sorted_.end();
  if (sortedValid_) {
    // The list is sorted by the keys it holds, and the drawable carries the key it was filed under.
    assert(std::is_sorted(sorted_.begin(), sorted_.end(), DrawsBefore));
    found = std::lower_bound(sorted_.begin(), sorted_.end(), d.drawKey_,
                             [](const Sorted& s, const DrawKey& key) { return s.key.DrawsBefore(key); });
    if (found != sorted_.end() && found->drawable != &d) found = sorted_.end();
    assert(found != sorted_.end() && "a drawable that went is not where its key files it");
  }
  if (found == sorted_.end()) {
    found = std::find_if(sorted_.begin(), sorted_.end(), [&d](const Sorted& s) { return s.drawable == &d; });
  }
  if (found == sorted_.end()) return;
  // The entry stays, empty, keeping its key: closing the gap now would move every entry after it,
  // and many drawables may go in one frame. The next refresh closes all gaps in one pass.
  found->drawable = nullptr;
  ++unfiled_;
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  layers_ = std::move(names);
  ++layersVersion_;
  for (Sorted& s : sorted_) {
    s.key.layer = SortingLayerIndex(s.layerName);
    if (s.drawable != nullptr) s.drawable->drawKey_ = s.key;
  }
  sortedValid_ = false;
}

int RenderSystem::SortingLayerIndex(std::string_view name) {
  // A handful of layers: a scan beats a hash of a new string.
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i] == name) return static_cast<int>(i);
  }
  if (std::find(reportedLayers_.begin(), reportedLayers_.end(), name) == reportedLayers_.end()) {
    reportedLayers_.emplace_back(name);
    LogWarning("Unknown sorting layer \"" + std::string(name) + "\"; drawing it on Default");
  }
  return static_cast<int>(std::find(layers_.begin(), layers_.end(), "Default") - layers_.begin());
}

Camera* RenderSystem::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return cameras_.empty() ? nullptr : cameras_.front();
}

bool RenderSystem::RefreshSortKeys() {
  if (unfiled_ > 0) {
    std::erase_if(sorted_, [](const Sorted& s) { return s.drawable == nullptr; });  // keeps the order
    unfiled_ = 0;
  }
  std::size_t changed = 0;
  for (Sorted& s : sorted_) {
    WorldDrawable& d = *s.drawable;
    bool keyChanged = false;
    if (d.sortingLayerName != s.layerName) {
      s.layerName = d.sortingLayerName;
      s.key.layer = SortingLayerIndex(s.layerName);
      keyChanged = true;
    }
    if (d.sortingOrder != s.key.order) {
      s.key.order = d.sortingOrder;
      keyChanged = true;
    }
    // Depth is composed through the parents: only looked at again when one of them moved.
    if (unsigned chain = d.transform().chainVersion(); chain != s.chainVersion) {
      s.chainVersion = chain;
      float z = d.transform().position().z;
      if (z != s.key.z) {
        s.key.z = z;
        keyChanged = true;
      }
    }
    if (keyChanged) {
      d.drawKey_ = s.key;
      ++changed;
    }
  }
  if (!sortedValid_) {
    std::sort(sorted_.begin(), sorted_.end(), DrawsBefore);
    sortedValid_ = true;
  } else if (changed > 0) {
    // A few keys changed in a sorted list: each one moves to its place, the rest stay.
    if (changed * 8 < sorted_.size()) {
      InsertionSort(sorted_);
    } else {
      std::sort(sorted_.begin(), sorted_.end(), DrawsBefore);
    }
  }
  return changed > 0;
}

bool RenderSystem::StartList(Engine& engine, DrawList& out, Affine2D* worldToScreen) {
  const Screen& screen = engine.screen();
  out.screenWidth = screen.width();
  out.screenHeight = screen.height();
  out.viewport = screen.Viewport();
  out.background = Color::Black();
  Camera* camera = mainCamera();
  if (camera == nullptr) return false;
  out.background = camera->backgroundColor;
  const Rect& v = out.viewport;
  float ppu = camera->PixelsPerUnit(screen);
  Vector3 eye = camera->transform().position();
  *worldToScreen = {
      ppu, 0.0f, 0.0f, -ppu, v.x + v.width * 0.5f - eye.x * ppu, v.y + v.height * 0.5f + eye.y * ppu};
  return true;
}

void RenderSystem::CollectMasks(const Affine2D& worldToScreen, std::vector<ActiveMask>& out) {
  out.clear();
  for (const SpriteMask* m : masks_) {
    if (m->sprite == nullptr || m->sprite->texture() == nullptr) continue;
    ActiveMask mask;
    mask.shape.texture = m->sprite->texture();
    mask.shape.texels = m->sprite->rect();
    mask.shape.toScreen = worldToScreen * m->transform().LocalToWorld() * m->sprite->TexelToLocal();
    mask.shape.alphaCutoff = m->alphaCutoff;
    mask.customRange = m->isCustomRangeActive;
    if (mask.customRange) {
      mask.backLayer = SortingLayerIndex(m->backSortingLayerName);
      mask.backOrder = m->backSortingOrder;
      mask.frontLayer = SortingLayerIndex(m->frontSortingLayerName);
      mask.frontOrder = m->frontSortingOrder;
    }
    out.push_back(std::move(mask));
  }
}

UIDrawContext RenderSystem::CanvasContext(Engine& engine, DrawList& out) {
  const float scale = engine.screen().canvasScale();
  return {out, text_, Affine2D{scale, 0.0f, 0.0f, scale, out.viewport.x, out.viewport.y}, scale,
          out.viewport};
}

void RenderSystem::BuildFresh(Engine& engine, DrawList& out, bool overlay) {
  out.Clear();
  RefreshSortKeys();
  Affine2D worldToScreen;
  if (StartList(engine, out, &worldToScreen)) {
    std::vector<ActiveMask> masks;
    CollectMasks(worldToScreen, masks);
    WorldDrawContext context{out, worldToScreen, out.viewport, masks};
    for (const Sorted& s : sorted_) {
      context.sortingLayer = s.key.layer;
      context.sortingOrder = s.key.order;
      s.drawable->BuildDraw(context);
    }
  }
  // Canvases, over the world.
  UIDrawContext ui = CanvasContext(engine, out);
  if (canvases_ != nullptr) canvases_->BuildDraw(engine, ui);
  // The overlay, over everything.
  if (overlay) {
    for (OverlayClient* client : overlayClients_) client->OnOverlay(overlay_);
    overlay_.Emit(out, text_);
  }
}

void RenderSystem::Build(Engine& engine, DrawList& out) { BuildFresh(engine, out, true); }

bool RenderSystem::BuildFrame(Engine& engine, bool whole) {
  DrawList& list = whole ? building_ : last_;
  if (whole) list.Clear();
  Affine2D worldToScreen;
  const bool camera = StartList(engine, list, &worldToScreen);
  if (camera && whole) CollectMasks(worldToScreen, activeMasks_);
  runs_.Begin(list, whole);
  // Every drawable is asked, so each one's snapshot stays that of the frame drawn.
  for (Sorted& s : sorted_) {
    const bool changed = s.drawable->DrawChanged();
    if (!camera) continue;
    if (DrawList* into = runs_.Next(s.drawable, s.run, changed)) {
      WorldDrawContext context{*into, worldToScreen, list.viewport, activeMasks_, s.key.layer, s.key.order};
      s.drawable->BuildDraw(context);
    }
  }
  if (canvases_ != nullptr) canvases_->BuildRuns(engine, CanvasContext(engine, list), runs_);
  bool changed = runs_.End(building_);
  if (whole) {
    for (OverlayClient* client : overlayClients_) client->OnOverlay(overlay_);
    overlay_.Emit(list, text_);
    std::swap(building_, last_);
    building_.Clear();  // the list before is kept as storage, its pictures let go of
    activeMasks_.clear();
    changed = true;
  }
  return changed;
}

bool RenderSystem::NeedsWholeBuild(Engine& engine) {
  bool whole = !built_ || registryChanged_;
  registryChanged_ = false;
  RefreshSortKeys();  // a key that changed moves its drawable's commands, it does not build them

  const Screen& screen = engine.screen();
  View view{.screenWidth = screen.width(),
            .screenHeight = screen.height(),
            .viewport = screen.Viewport(),
            .canvasScale = screen.canvasScale(),
            .layersVersion = layersVersion_,
            .fontsVersion = text_.fontsVersion(),
            .glyphEpoch = text_.atlas().epoch()};
  if (const Camera* camera = mainCamera()) {
    view.camera = camera;
    view.pixelsPerUnit = camera->PixelsPerUnit(screen);
    view.eye = camera->transform().position();
    view.background = camera->backgroundColor;
  }
  if (!(view == view_)) {
    view_ = view;
    whole = true;
  }
  if (!masks_.empty()) whole = true;  // few and rare: not worth a snapshot each
  if (text_.waiting()) whole = true;  // its glyphs may be in now

  // What asks for the overlay draws it afresh each frame, and once more when it stopped asking.
  bool overlay = !overlayClients_.empty() || !overlay_.empty();
  if (overlay || overlayDrawn_) whole = true;
  overlayDrawn_ = overlay;
  return whole;
}

std::string RenderSystem::DifferenceFromFreshBuild(Engine& engine) {
  BuildFresh(engine, fresh_, false);
  std::string difference = last_.DifferenceFrom(fresh_);
  fresh_.Clear();
  return difference;
}

void RenderSystem::CheckBuild(Engine& engine) {
  std::string difference = DifferenceFromFreshBuild(engine);
  if (difference.empty()) return;
  ++buildMismatches_;
  LogError("The draw list built from what changed differs from one built afresh: " + difference);
}

void RenderSystem::OnDraw(Engine& engine) {
  if (!renderer_->CanDraw()) {
    for (const auto& path : pendingScreenshots_) {
      LogWarning("Screenshot " + path + " skipped: nothing is drawn while the app is in the background");
      ++failedScreenshots_;
    }
    pendingScreenshots_.clear();
    return;
  }
  // A page read ahead goes to the device as soon as it is read, one a frame, instead of waiting
  // in main memory for its screen.
  if (std::shared_ptr<const Texture> read = Textures::TakeRead()) renderer_->Prepare(read);
  bool whole = NeedsWholeBuild(engine);
  const std::uint64_t epoch = text_.atlas().epoch();
  bool built = BuildFrame(engine, whole);
  if (!whole && text_.atlas().epoch() != epoch) {
    // A text built again cleared a glyph page for its new glyphs: the texts kept may draw from it.
    whole = true;
    built = BuildFrame(engine, true);
  }
  view_.glyphEpoch = text_.atlas().epoch();
  if (built) {
    ++framesBuilt_;
    if (whole) ++framesBuiltWhole_;
    built_ = true;
    if (buildCheck_ && !whole) CheckBuild(engine);
  }
  const DrawList* list = &last_;
  std::string capture;
  if (!pendingScreenshots_.empty()) capture = pendingScreenshots_.front();
  std::string error;
  if (!renderer_->Render(*list, capture, &error)) {
    LogError("Screenshot " + capture + " could not be written: " + error);
    ++failedScreenshots_;
  }
  for (std::size_t i = 1; i < pendingScreenshots_.size(); ++i) {
    if (!renderer_->Capture(*list, pendingScreenshots_[i], &error)) {
      LogError("Screenshot " + pendingScreenshots_[i] + " could not be written: " + error);
      ++failedScreenshots_;
    }
  }
  pendingScreenshots_.clear();
  // Pictures age only in frames that asked for them: a list drawn again keeps its own.
  if (built) text_.EndFrame();
  text_.EveryFrame();
  ++framesDrawn_;
}

void RenderSystem::OnSceneActivated(Engine&, Scene&) { SpriteAtlas::ForgetUnused(); }

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
  if (framesDrawn_ == 0) {
    if (error != nullptr) *error = "no frame has been drawn yet";
    return false;
  }
  return renderer_->Capture(last_, path, error);
}

}  // namespace engine

namespace engine {

std::vector<TexturePage> RenderSystem::TexturePages() const {
  std::vector<TexturePage> pages = renderer_->TexturePages(last_);
  // "/…/assets/Pages/Table.png" reads "Pages/Table.png", the same on every machine.
  const std::string root = Textures::assetsRoot() + "/";
  for (TexturePage& page : pages) {
    if (page.name.rfind(root, 0) == 0) page.name.erase(0, root.size());
  }
  return pages;
}

std::size_t RenderSystem::TotalBytes(const std::vector<TexturePage>& pages) {
  std::size_t bytes = 0;
  for (const TexturePage& page : pages) bytes += page.bytes();
  return bytes;
}

void RenderSystem::ContributeDump(Engine&, nlohmann::ordered_json& dump) {
  std::vector<TexturePage> pages = TexturePages();
  auto textures = nlohmann::ordered_json::array();
  for (const TexturePage& page : pages) {
    textures.push_back(
        {{"name", page.name}, {"width", page.width}, {"height", page.height}, {"bytes", page.bytes()}});
  }
  dump["render"] = {{"batches", lastFrameBatches()},
                    {"textureBytes", TotalBytes(pages)},
                    {"textures", std::move(textures)}};
}

}  // namespace engine
