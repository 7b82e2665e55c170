#include "support/UiBuilder.h"

#include "engine/ui/Canvas.h"

namespace testing_support {

engine::GameObject& MakeCanvas(engine::Scene& scene, int sortingOrder, const std::string& name) {
  engine::GameObject& root = scene.CreateRoot(name);
  root.AddRectTransform();
  root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return root;
}

engine::GameObject& UiChild(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
  engine::GameObject& child = parent.CreateChild(name);
  engine::RectTransform& rt = child.AddRectTransform();
  rt.anchorMin = {0.0f, 1.0f};
  rt.anchorMax = {0.0f, 1.0f};
  rt.pivot = {0.0f, 1.0f};
  rt.anchoredPosition = {rect.x, -rect.y};
  rt.sizeDelta = {rect.width, rect.height};
  return child;
}

}  // namespace testing_support
