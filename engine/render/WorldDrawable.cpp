/*
 * Decides for a world drawable whether its screen box is in view and which mask shapes apply at
 * its place in the sorting order.
 */
#include "engine/render/WorldDrawable.h"

namespace engine {
namespace {

bool Above(int layer, int order, int refLayer, int refOrder) {
  return layer > refLayer || (layer == refLayer && order > refOrder);
}

}  // namespace

bool WorldDrawContext::Visible(const Rect& box) const {
  // Strict comparisons: a box that only shares an edge with the view is not visible.
  return box.x < viewport.x + viewport.width && box.x + box.width > viewport.x &&
         box.y < viewport.y + viewport.height && box.y + box.height > viewport.y;
}

void WorldDrawContext::CollectMasks(std::vector<DrawMask>& out) const {
  out.clear();
  for (const ActiveMask& m : masks) {
    if (m.customRange) {
      bool aboveBack = Above(sortingLayer, sortingOrder, m.backLayer, m.backOrder);
      bool aboveFront = Above(sortingLayer, sortingOrder, m.frontLayer, m.frontOrder);
      // With back (1, 0) and front (1, 5), order 0 in layer 1 is left out and order 5 is masked.
      if (!aboveBack || aboveFront) continue;
    }
    out.push_back(m.shape);
  }
}

}  // namespace engine
