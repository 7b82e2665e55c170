#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Textures.h"
#include "engine/render/UIDrawContext.h"
#include "engine/render/WorldDrawable.h"

namespace engine {
namespace {

struct Gathered {
  std::vector<const WorldDrawable*> drawables;
  std::vector<const SpriteMask*> masks;
  std::vector<OverlayClient*> overlayClients;
};

void Gather(const GameObject& o, Gathered& out) {
  if (!o.activeSelf()) return;
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* d = dynamic_cast<const WorldDrawable*>(c.get())) {
      out.drawables.push_back(d);
    } else if (auto* m = dynamic_cast<const SpriteMask*>(c.get())) {
      out.masks.push_back(m);
    } else if (auto* client = dynamic_cast<OverlayClient*>(c.get())) {
      out.overlayClients.push_back(client);
    }
  }
  for (const auto& child : o.children()) Gather(*child, out);
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, FontSettings fonts)
    : renderer_(std::move(renderer)),
      text_(fonts.chinese.path.empty() && fonts.japanese.path.empty()
                ? FontSettings::Find(Textures::assetsRoot())
                : std::move(fonts)) {
  SetSortingLayers({"Default"});
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  layers_ = std::move(names);
  layerIndex_.clear();
  for (std::size_t i = 0; i < layers_.size(); ++i) layerIndex_.emplace(layers_[i], static_cast<int>(i));
}

int RenderSystem::SortingLayerIndex(std::string_view name) {
  if (auto it = layerIndex_.find(std::string(name)); it != layerIndex_.end()) return it->second;
  if (std::find(reportedLayers_.begin(), reportedLayers_.end(), name) == reportedLayers_.end()) {
    reportedLayers_.emplace_back(name);
    LogWarning("Unknown sorting layer \"" + std::string(name) + "\"; drawing it on Default");
  }
  return layerIndex_.at("Default");
}

void RenderSystem::Build(Engine& engine, DrawList& out) {
  out.Clear();
  const Screen& screen = engine.screen();
  out.screenWidth = screen.width();
  out.screenHeight = screen.height();
  out.viewport = screen.Viewport();

  // World: through the main camera, when there is one.
  Gathered gathered;
  for (Scene* scene : engine.scenes().loadedScenes()) {
    for (const auto& root : scene->roots()) Gather(*root, gathered);
  }
  if (Camera* camera = Camera::main()) {
    out.background = camera->backgroundColor;
    Rect v = out.viewport;
    float ppu = camera->PixelsPerUnit(screen);
    Vector3 eye = camera->transform().position();
    Affine2D worldToScreen{
        ppu, 0.0f, 0.0f, -ppu, v.x + v.width * 0.5f - eye.x * ppu, v.y + v.height * 0.5f + eye.y * ppu};

    std::vector<ActiveMask> masks;
    for (const SpriteMask* m : gathered.masks) {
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
      masks.push_back(std::move(mask));
    }

    sorted_.clear();
    for (const WorldDrawable* d : gathered.drawables) {
      sorted_.push_back({d, SortingLayerIndex(d->sortingLayerName), d->sortingOrder,
                         d->transform().position().z, sorted_.size()});
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;  // farther from the camera first
      return a.sequence < b.sequence;
    });
    WorldDrawContext context{out, worldToScreen, v, masks};
    for (const Sorted& s : sorted_) {
      context.sortingLayer = s.layer;
      context.sortingOrder = s.order;
      s.drawable->BuildDraw(context);
    }
  }

  // Canvases, over the world.
  Affine2D canvasToScreen{screen.canvasScale(), 0.0f,           0.0f,
                          screen.canvasScale(), out.viewport.x, out.viewport.y};
  UIDrawContext ui{out, text_, canvasToScreen, screen.canvasScale(), out.viewport};
  if (canvases_ != nullptr) canvases_->BuildDraw(engine, ui);

  // The overlay, over everything.
  for (OverlayClient* client : gathered.overlayClients) client->OnOverlay(overlay_);
  overlay_.Emit(out, text_);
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
  Build(engine, building_);
  std::string capture;
  if (!pendingScreenshots_.empty()) capture = pendingScreenshots_.front();
  std::string error;
  if (!renderer_->Render(building_, capture, &error)) {
    LogError("Screenshot " + capture + " could not be written: " + error);
    ++failedScreenshots_;
  }
  for (std::size_t i = 1; i < pendingScreenshots_.size(); ++i) {
    if (!renderer_->Capture(building_, pendingScreenshots_[i], &error)) {
      LogError("Screenshot " + pendingScreenshots_[i] + " could not be written: " + error);
      ++failedScreenshots_;
    }
  }
  pendingScreenshots_.clear();
  std::swap(building_, last_);
  text_.EndFrame();
  ++framesDrawn_;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
  if (framesDrawn_ == 0) {
    if (error != nullptr) *error = "no frame has been drawn yet";
    return false;
  }
  return renderer_->Capture(last_, path, error);
}

}  // namespace engine
