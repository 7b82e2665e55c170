#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Groups a frame's commands into draw batches (one draw call each: one picture, one clip).
// A command joins the latest batch of its picture and clip when nothing in the batches after
// that one overlaps it on screen, so moving it there changes no pixel: a label over its badge
// still draws after the badge, while badges and labels that don't touch draw as one batch of
// pictures and one of texts. Both renderers plan with it, so a headless count is the window's.
// Keeps its storage between frames: a steady frame allocates nothing.
class BatchPlanner {
 public:
  void Clear();
  // Adds the next command in drawing order: what it samples (equal keys share a picture), its
  // clip and its screen box.
  void Add(std::uint64_t key, const std::optional<Rect>& clip, const Rect& bounds);
  int batchCount() const { return static_cast<int>(batches_.size()); }
  // The commands (as numbered by the order of Add) in the order to draw them: batch by batch,
  // each batch in the order its commands were added.
  const std::vector<int>& Order();

  // The screen box a command covers (its quad, or its own triangles).
  static Rect BoundsOf(const DrawCommand& command);

 private:
  struct Item {
    Rect bounds{};
    int next = -1;  // the next item of the same batch
  };
  struct Batch {
    std::uint64_t key = 0;
    std::optional<Rect> clip;
    Rect box{};  // around all its items
    int first = -1;
    int last = -1;
  };
  bool Overlaps(const Batch& batch, const Rect& bounds) const;

  std::vector<Item> items_;
  std::vector<Batch> batches_;
  std::vector<int> order_;
};

}  // namespace engine
