#include "engine/assembly/BuildEngine.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDrawPass.h"

namespace engine {

RenderSystem& AddPresentation(Engine& engine, std::unique_ptr<Renderer> renderer) {
  engine.AddModule<EventSystem>();
  engine.AddModule<AnimatorSystem>();
  auto& render = engine.AddModule<RenderSystem>(std::move(renderer));
  render.SetCanvasPass(std::make_unique<UIDrawPass>());
  return render;
}

}  // namespace engine
