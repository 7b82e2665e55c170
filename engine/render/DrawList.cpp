#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

std::array<Vector2, 4> DrawCommand::Corners() const {
  float w = texels.width;
  float h = texels.height;
  return {toScreen.Apply({0.0f, 0.0f}), toScreen.Apply({w, 0.0f}), toScreen.Apply({w, h}),
          toScreen.Apply({0.0f, h})};
}

Rect DrawCommand::ScreenBounds() const { return toScreen.BoundsOf(texels.width, texels.height); }

void DrawList::Clear() { commands.clear(); }

const DrawCommand* DrawList::Find(const GameObject& object) const {
  for (const auto& c : commands) {
    if (c.object.get() == &object) return &c;
  }
  return nullptr;
}

std::vector<const DrawCommand*> DrawList::InLayer(DrawLayer layer) const {
  std::vector<const DrawCommand*> out;
  for (const auto& c : commands) {
    if (c.layer == layer) out.push_back(&c);
  }
  return out;
}

}  // namespace engine
