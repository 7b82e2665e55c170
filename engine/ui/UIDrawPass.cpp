#include "engine/ui/UIDrawPass.h"

#include "engine/render/UIDrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace engine {

void UIDrawPass::BuildDraw(Engine& engine, UIDrawContext& context) {
  for (Canvas* canvas : UILayout::Canvases(engine)) {
    UILayout::ForEachGraphic(*canvas,
                             [&context](Graphic& g, const UIElement& e) { g.BuildDraw(context, e); });
  }
}

}  // namespace engine
