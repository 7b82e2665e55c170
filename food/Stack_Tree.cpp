#include "food/Stack_Tree.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

Stack_Tree::Stack_Tree() : Stack_point(1) {}

float Stack_Tree::Height(std::size_t index, ParentChain& parents) const {
  engine::Rigidbody2D* body = Stack_point[index].get();
  if (body == nullptr) return -std::numeric_limits<float>::infinity();
  // The world position is composed through every parent (a rotation each): a bite compares a
  // dozen heights, nearly always of grains that have not moved since they were last read.
  const engine::GameObject& object = body->gameObject();
  const engine::Transform& transform = object.transform();
  if (heights_.size() < Stack_point.size()) heights_.resize(Stack_point.size());
  ReadHeight& read = heights_[index];
  // The grains share a parent: its chain is read once per bite, not once per comparison.
  unsigned parentChain = 0;
  if (const engine::GameObject* parent = object.parent()) {
    if (parent != parents.parent) parents = {parent, parent->transform().chainVersion()};
    parentChain = parents.version;
  }
  const unsigned chain = transform.ChainVersionUnder(parentChain);
  if (read.body != body || read.chainVersion != chain) read = {body, chain, transform.position().y};
  return read.height;
}

void Stack_Tree::Swap(std::size_t a, std::size_t b) {
  std::swap(Stack_point[a], Stack_point[b]);
  if (std::max(a, b) < heights_.size()) std::swap(heights_[a], heights_[b]);
}

void Stack_Tree::Push(engine::Rigidbody2D* item) {
  if (Stack_point.empty()) Stack_point.emplace_back();
  Stack_point.emplace_back(item);
  std::size_t c = Stack_point.size() - 1;
  // A new body in this place (perhaps where a freed one lived) is read afresh.
  if (c < heights_.size()) heights_[c] = {};
  ParentChain parents;
  while (c > 1) {
    std::size_t p = c / 2;
    if (!(Height(c, parents) > Height(p, parents))) break;
    Swap(c, p);
    c = p;
  }
}

engine::Rigidbody2D* Stack_Tree::Pop_rigi() {
  if (Stack_point.size() < 2) return nullptr;
  engine::Rigidbody2D* result = Stack_point[1].get();
  Swap(1, Stack_point.size() - 1);
  Stack_point.pop_back();
  if (Stack_point.size() < 2) return result;

  const std::size_t n = Stack_point.size();
  std::size_t c = 1;
  // The body sinking down is the same one all the way: its height is read once.
  ParentChain parents;
  const float sinking = Height(c, parents);
  while (true) {
    std::size_t l = 2 * c;
    std::size_t r = 2 * c + 1;
    if (l >= n) break;
    if (r >= n) {
      // The last entry is c's only child: one comparison settles it.
      if (sinking < Height(l, parents)) Swap(c, l);
      engine::Log("last_left_last");
      break;
    }
    // Equal children: the right one moves up.
    const float hl = Height(l, parents);
    const float hr = Height(r, parents);
    std::size_t child = hl > hr ? l : r;
    if (!(sinking < (child == l ? hl : hr))) break;
    Swap(c, child);
    c = child;
  }
  return result;
}

void Stack_Tree::Clear() {
  if (Stack_point.size() < 2) return;
  for (const auto& body : Stack_point) {
    if (body) engine::Destroy(body->gameObject());
  }
  Stack_point.resize(1);
  Stack_point[0] = {};
  heights_.clear();
}
