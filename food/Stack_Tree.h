#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

// The grains of a bowl as a binary max-heap on height (the y of each body's world position), so a
// bite finds the top grain in a logarithmic number of comparisons. Position 0 is always an empty
// slot; the children of position i are 2i and 2i + 1 and no child lies higher than its parent.
// Heights are those of the transforms at each comparison: the order only holds while the bodies
// keep still, which is why grains are frozen before they are pushed. Each position remembers the
// height it read and reads it again only when the body or one of the transforms above it moved.
class Stack_Tree {
 public:
  // Handles, so a grain destroyed behind the tree's back reads as gone rather than dangling.
  std::vector<engine::Ref<engine::Rigidbody2D>> Stack_point;

  Stack_Tree();
  // A tree of its own holding the same bodies in the same order (the bodies are shared).
  Stack_Tree(const Stack_Tree& tree) = default;
  Stack_Tree& operator=(const Stack_Tree& tree) = default;

  // Adds a body and sifts it up; a body of equal height never passes its parent.
  void Push(engine::Rigidbody2D* item);
  // Removes and returns the highest body; null when the tree is empty.
  engine::Rigidbody2D* Pop_rigi();
  // Destroys the objects of every body in the tree and leaves only the empty slot.
  void Clear();

  // Bodies in the tree (the empty slot not counted).
  std::size_t size() const { return Stack_point.empty() ? 0 : Stack_point.size() - 1; }
  bool empty() const { return size() == 0; }

 private:
  // A height as read from a body's transform, with the transform chain's version then.
  struct ReadHeight {
    const engine::Rigidbody2D* body = nullptr;
    unsigned chainVersion = 0;
    float height = 0.0f;
  };

  // The chain version of the parent last met within one push or pop: grains share their
  // container, so its chain is walked once per bite instead of once per comparison.
  struct ParentChain {
    const engine::GameObject* parent = nullptr;
    unsigned version = 0;
  };

  // The body's height; a body destroyed elsewhere sinks below every other.
  float Height(std::size_t index, ParentChain& parents) const;
  // Swaps two positions, with the heights they read.
  void Swap(std::size_t a, std::size_t b);

  mutable std::vector<ReadHeight> heights_;  // by position; checked against the body at each use
};
