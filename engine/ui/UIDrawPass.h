#pragma once

#include "engine/render/CanvasPass.h"

namespace engine {

// Draws every canvas of the loaded scenes, in sorting order, each graphic in hierarchy order.
class UIDrawPass final : public CanvasPass {
 public:
  void BuildDraw(Engine& engine, UIDrawContext& context) override;
};

}  // namespace engine
