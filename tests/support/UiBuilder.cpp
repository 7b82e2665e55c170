#include "support/UiBuilder.h"

#include "scenes/UiKit.h"

namespace testing_support {

// The game's own scene-building helpers, under the names the tests know.
engine::GameObject& MakeCanvas(engine::Scene& scene, int sortingOrder, const std::string& name) {
  return scenes::ui::CanvasRoot(scene, name, sortingOrder);
}

engine::GameObject& UiChild(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
  return scenes::ui::Box(parent, name, rect);
}

}  // namespace testing_support
