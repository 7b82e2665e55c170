#pragma once

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/ui/UIElement.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class Graphic;

// Resolves RectTransforms into places on the canvas. Drawing and hit-testing both walk the UI
// through here, so what is drawn on top is what the pointer hits first.
class UILayout {
 public:
  // The canvas itself: the whole 1920 × 1080 reference area.
  static UIElement Root();
  // A child inside its parent's element: its RectTransform resolved in the parent's rectangle,
  // turned and scaled about its pivot by its transform. An object without a RectTransform
  // takes its parent's place.
  static UIElement Child(const UIElement& parent, const GameObject& child);
  // The element of any object, from its canvas down; nothing when no canvas is above it.
  static std::optional<UIElement> Resolve(const GameObject& object);

  // The canvases of the loaded scenes that are active, enabled and not inside another canvas,
  // in drawing order (sorting order, then scene order; with a RenderSystem, the order they
  // were enabled in).
  static std::vector<Canvas*> Canvases(Engine& engine);
  // Each enabled graphic on an active object under the canvas, in drawing order: parents
  // before their children, siblings in child order.
  static void ForEachGraphic(const Canvas& canvas,
                             const std::function<void(Graphic&, const UIElement&)>& visit);
  // The same walk, knowing the enabled graphics already (the render system's registry): no
  // component's type is tested.
  static void ForEachGraphic(const Canvas& canvas, const std::unordered_set<const Component*>& graphics,
                             const std::function<void(Graphic&, const UIElement&)>& visit);
};

}  // namespace engine
