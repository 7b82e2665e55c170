/*
 * Keeps registries of the enabled canvases and graphics and draws from them. RegistriesFor sorts a
 * component into a registry, the enable and disable callbacks maintain both, and canvases()
 * derives the outermost canvases in drawing order. BuildDraw and BuildRuns then walk those
 * canvases through UILayout, one drawing into a single context, the other into a list per graphic.
 */
#include "engine/ui/UIDrawPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawRuns.h"
#include "engine/render/UIDrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace engine {

std::uint32_t UIDrawPass::RegistriesFor(const Component& c) const {
  if (dynamic_cast<const Graphic*>(&c) != nullptr) return kGraphics;
  if (dynamic_cast<const Canvas*>(&c) != nullptr) return kCanvases;
  return 0;
}

void UIDrawPass::OnComponentEnabled(Component& c, std::uint32_t registries) {
  // The set stores the Component address, which is what the layout walk looks up, so no cast is
  // needed there.
  if ((registries & kGraphics) != 0) graphics_.insert(&c);
  if ((registries & kCanvases) != 0) allCanvases_.push_back(static_cast<Canvas*>(&c));
}

void UIDrawPass::OnComponentDisabled(Component& c, std::uint32_t registries) {
  if ((registries & kGraphics) != 0) graphics_.erase(&c);
  if ((registries & kCanvases) != 0) std::erase(allCanvases_, static_cast<Canvas*>(&c));
}

const std::vector<Canvas*>& UIDrawPass::canvases() {
  // Rebuilt on every call into the same vector, so a returned reference shows the new contents
  // after the next call.
  canvases_.clear();
  for (Canvas* canvas : allCanvases_) {
    // A canvas inside another enabled canvas is a part of that one.
    bool nested = false;
    // Starts at the parent, so a canvas does not count as nested in itself.
    for (const GameObject* o = canvas->gameObject().parent(); o != nullptr && !nested; o = o->parent()) {
      for (const auto& c : o->components()) {
        if (std::find(allCanvases_.begin(), allCanvases_.end(), c.get()) != allCanvases_.end()) nested = true;
      }
    }
    if (!nested) canvases_.push_back(canvas);
  }
  // Insertion sort: stable, a handful of canvases, and no buffer to allocate (std::stable_sort's).
  for (std::size_t i = 1; i < canvases_.size(); ++i) {
    // The strict comparison keeps equal orders in enable order: 2, 0, 2 becomes 0, 2, 2 with the
    // first 2 still ahead.
    for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder; --j) {
      std::swap(canvases_[j], canvases_[j - 1]);
    }
  }
  return canvases_;
}

void UIDrawPass::BuildDraw(Engine&, UIDrawContext& context) {
  for (Canvas* canvas : canvases()) {
    UILayout::ForEachGraphic(*canvas, graphics_,
                             [&context](Graphic& g, const UIElement& e) { g.BuildDraw(context, e); });
  }
}

void UIDrawPass::BuildRuns(Engine&, const UIDrawContext& context, DrawRuns& runs) {
  // One reference captured: the walk's function keeps it without allocating.
  struct Walk {
    const UIDrawContext& context;
    DrawRuns& runs;
  } walk{context, runs};
  for (Canvas* canvas : canvases()) {
    UILayout::ForEachGraphic(*canvas, graphics_, [&walk](Graphic& g, const UIElement& e) {
      const bool changed = g.DrawChanged(e);
      // A null list means the graphic is not built again in this pass.
      if (DrawList* into = walk.runs.Next(&g, g.drawRun_, changed)) {
        UIDrawContext c{*into, walk.context.text, walk.context.canvasToScreen, walk.context.canvasScale,
                        walk.context.clip};
        g.BuildDraw(c, e);
      }
    });
  }
}

}  // namespace engine
