/*
 * Holds a frame's draw commands and recycles their heap storage from one frame to the next. Clear
 * moves the storage of the commands into a spare list per layer, and Add hands it out again in the
 * same order, with spareUsed_ marking how far each layer has got. The remaining functions only
 * read: they look commands up, work out screen corners, or describe in words where two lists
 * differ.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

std::array<Vector2, 4> DrawCommand::Corners() const {
  float w = texels.width;
  float h = texels.height;
  return {toScreen.Apply({0.0f, 0.0f}), toScreen.Apply({w, 0.0f}), toScreen.Apply({w, h}),
          toScreen.Apply({0.0f, h})};
}

// Uses the region's quad only; a command's own triangles are not considered.
Rect DrawCommand::ScreenBounds() const { return toScreen.BoundsOf(texels.width, texels.height); }

void DrawList::Clear() {
  // The storage of the commands drawn goes first, in list order; spares the last list did not
  // take stay after it, so a mesh that comes back a frame later (a burst of particles thrown
  // again) finds its storage still there. A layer keeps no more spares than its most
  // storage-holding commands of a frame.
  for (std::size_t layer = 0; layer < kLayers; ++layer) nextSpare_[layer].clear();
  for (DrawCommand& c : commands) {
    // A string within the capacity of an empty one lives inside the object itself, so there is no
    // allocation to save.
    if (c.vertices.capacity() == 0 && c.indices.capacity() == 0 && c.masks.capacity() == 0 &&
        c.text.capacity() <= std::string().capacity()) {
      continue;  // nothing on the heap worth keeping
    }
    // The layer's number is the index, so a new DrawLayer needs kLayers raised with it.
    Storage& kept = nextSpare_[static_cast<std::size_t>(c.layer)].emplace_back();
    kept.text.swap(c.text);
    kept.vertices.swap(c.vertices);
    kept.indices.swap(c.indices);
    kept.masks.swap(c.masks);
    kept.masks.clear();  // lets go of the mask pictures now
  }
  for (std::size_t layer = 0; layer < kLayers; ++layer) {
    std::vector<Storage>& left = spare_[layer];
    // Spares before spareUsed_ were emptied by Add, so only the rest are carried over. With 5
    // spares of which 3 were used, the last 2 follow the storage just collected from the commands.
    for (std::size_t i = spareUsed_[layer]; i < left.size(); ++i) {
      nextSpare_[layer].push_back(std::move(left[i]));
    }
    // The old list, now only emptied entries, becomes next time's nextSpare_ and keeps its
    // capacity.
    left.swap(nextSpare_[layer]);
  }
  spareUsed_.fill(0);
  commands.clear();
}

DrawCommand& DrawList::Add(const DrawCommand& command) {
  // Growing `commands` can move its elements, so `command` must not be one of them, and a returned
  // reference holds only until the next Add or Clear.
  DrawCommand& c = commands.emplace_back();
  const auto layer = static_cast<std::size_t>(command.layer);
  if (spareUsed_[layer] < spare_[layer].size()) {
    Storage& kept = spare_[layer][spareUsed_[layer]++];
    c.text.swap(kept.text);
    c.vertices.swap(kept.vertices);
    c.indices.swap(kept.indices);
    c.masks.swap(kept.masks);
  }
  // Overwrites whatever text and vertices the spare still held from its earlier command.
  c = command;  // copying into storage that is big enough allocates nothing
  return c;
}

const DrawCommand* DrawList::Find(const GameObject& object) const {
  for (const auto& c : commands) {
    if (c.object.get() == &object) return &c;
  }
  return nullptr;
}

std::string DrawList::DifferenceFrom(const DrawList& other) const {
  if (screenWidth != other.screenWidth || screenHeight != other.screenHeight) return "screen size";
  if (viewport != other.viewport) return "viewport";
  if (background != other.background) return "background";
  // Overlay commands are left out first, so the number reported below counts the remaining
  // commands and is not an index into `commands`.
  auto drawn = [](const DrawList& list) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : list.commands) {
      if (c.layer != DrawLayer::Overlay) out.push_back(&c);
    }
    return out;
  };
  const std::vector<const DrawCommand*> mine = drawn(*this);
  const std::vector<const DrawCommand*> theirs = drawn(other);
  for (std::size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i) {
    const DrawCommand& a = *mine[i];
    const DrawCommand& b = *theirs[i];
    if (a == b) continue;
    // Covers every field that operator== compares; a field added to DrawCommand needs an entry
    // here, or a difference in it is reported without a name.
    const std::pair<const char*, bool> fields[] = {
        {"layer", a.layer == b.layer},
        {"object", a.object == b.object},
        {"texture", a.texture == b.texture},
        {"texels", a.texels == b.texels},
        {"toScreen", a.toScreen == b.toScreen},
        {"color", a.color == b.color},
        {"fill", a.fill == b.fill},
        {"dissolve", a.dissolve == b.dissolve && a.dissolveEdge == b.dissolveEdge},
        {"maskInteraction", a.maskInteraction == b.maskInteraction},
        {"masks", a.masks == b.masks},
        {"clip", a.clip == b.clip},
        {"text", a.text == b.text && a.textPixelSize == b.textPixelSize},
        {"vertices", a.vertices == b.vertices},
        {"indices", a.indices == b.indices},
    };
    std::string differing;
    for (const auto& [name, same] : fields) {
      if (!same) differing += (differing.empty() ? "" : ", ") + std::string(name);
    }
    std::string who = a.object != nullptr ? " (" + a.object->name + ")" : "";
    return "command " + std::to_string(i) + who + ": " + differing;
  }
  // Reached only when the shared leading commands agree, giving for example "5 commands against
  // 6".
  if (mine.size() != theirs.size()) {
    return std::to_string(mine.size()) + " commands against " + std::to_string(theirs.size());
  }
  return {};
}

std::vector<const DrawCommand*> DrawList::InLayer(DrawLayer layer) const {
  std::vector<const DrawCommand*> out;
  for (const auto& c : commands) {
    if (c.layer == layer) out.push_back(&c);
  }
  return out;
}

}  // namespace engine
