#include "food/Stack_Tree.h"

#include <limits>
#include <utility>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

Stack_Tree::Stack_Tree() : Stack_point(1) {}

float Stack_Tree::Height(std::size_t index) const {
  engine::Rigidbody2D* body = Stack_point[index].get();
  if (body == nullptr) return -std::numeric_limits<float>::infinity();
  return body->transform().position().y;
}

void Stack_Tree::Push(engine::Rigidbody2D* item) {
  if (Stack_point.empty()) Stack_point.emplace_back();
  Stack_point.emplace_back(item);
  std::size_t c = Stack_point.size() - 1;
  while (c > 1) {
    std::size_t p = c / 2;
    if (!(Height(c) > Height(p))) break;
    std::swap(Stack_point[c], Stack_point[p]);
    c = p;
  }
}

engine::Rigidbody2D* Stack_Tree::Pop_rigi() {
  if (Stack_point.size() < 2) return nullptr;
  engine::Rigidbody2D* result = Stack_point[1].get();
  Stack_point[1] = Stack_point.back();
  Stack_point.pop_back();
  if (Stack_point.size() < 2) return result;

  const std::size_t n = Stack_point.size();
  std::size_t c = 1;
  // The body sinking down is the same one all the way: its height is read once.
  const float sinking = Height(c);
  while (true) {
    std::size_t l = 2 * c;
    std::size_t r = 2 * c + 1;
    if (l >= n) break;
    if (r >= n) {
      // The last entry is c's only child: one comparison settles it.
      if (sinking < Height(l)) std::swap(Stack_point[c], Stack_point[l]);
      engine::Log("last_left_last");
      break;
    }
    // Equal children: the right one moves up.
    const float hl = Height(l);
    const float hr = Height(r);
    std::size_t child = hl > hr ? l : r;
    if (!(sinking < (child == l ? hl : hr))) break;
    std::swap(Stack_point[c], Stack_point[child]);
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
}
