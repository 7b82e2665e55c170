#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawKey.h"
#include "engine/render/DrawList.h"

namespace engine {

// A sprite mask as the frame's drawing sees it: its shape and the sorting range it acts on.
struct ActiveMask {
  DrawMask shape;
  bool customRange = false;  // false: acts on every masked renderer
  int backLayer = 0;         // acts on renderers above (back layer, back order) ...
  int backOrder = 0;
  int frontLayer = 0;  // ... up to and including (front layer, front order)
  int frontOrder = 0;
};

// What a world drawable needs to put itself into the frame.
struct WorldDrawContext {
  DrawList& list;
  Affine2D worldToScreen;  // world units to screen pixels, through the main camera
  Rect viewport;           // screen pixels
  const std::vector<ActiveMask>& masks;
  int sortingLayer = 0;  // index of the drawable's sorting layer
  int sortingOrder = 0;

  // True when a screen box touches the view (what isn't, needn't be drawn).
  bool Visible(const Rect& screenBox) const;
  // The mask shapes that act on the drawable being drawn.
  void CollectMasks(std::vector<DrawMask>& out) const;
};

// Base of the components drawn in the world pass (sprites, skeletons). The pass draws them by
// sorting layer (the order of RenderSystem's layer list), then by order within the layer, then
// farther (larger z) first, then in scene order.
class WorldDrawable : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Appends this frame's commands for the component.
  virtual void BuildDraw(WorldDrawContext& context) const = 0;
  // Whether what BuildDraw would append may differ from what it appended when this was last
  // asked (the camera aside: the render system watches it). The render system draws the last
  // frame's list again when nothing changed. Drawables that change every frame keep the default.
  virtual bool DrawChanged() const { return true; }

 private:
  friend class RenderSystem;
  // The key the render system last filed this drawable under, so it is found in the draw order
  // by a binary search when it goes.
  DrawKey drawKey_;
};

}  // namespace engine
