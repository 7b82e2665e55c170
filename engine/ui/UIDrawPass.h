#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/render/CanvasPass.h"

namespace engine {

class Canvas;
class Component;
class Graphic;

// Draws every canvas of the loaded scenes, in sorting order, each graphic in hierarchy order.
// Canvases and graphics are registered as they are enabled: no frame walks the scene looking
// for them or tests a component's type.
class UIDrawPass final : public CanvasPass {
 public:
  void BuildDraw(Engine& engine, UIDrawContext& context) override;
  std::uint32_t RegistriesFor(const Component& component) const override;
  void OnComponentEnabled(Component& component, std::uint32_t registries) override;
  void OnComponentDisabled(Component& component, std::uint32_t registries) override;
  void BuildRuns(Engine& engine, const UIDrawContext& context, DrawRuns& runs) override;

  // The enabled canvases not inside another enabled canvas, in drawing order (sorting order,
  // then the order they were enabled in).
  const std::vector<Canvas*>& canvases();

 private:
  enum Registry : std::uint32_t { kGraphics = 1u << 0, kCanvases = 1u << 1 };

  std::vector<Canvas*> allCanvases_;  // enable order
  std::vector<Canvas*> canvases_;     // what canvases() returned last
  std::unordered_set<const Component*> graphics_;
};

}  // namespace engine
