#include "engine/render/BatchPlanner.h"

#include <algorithm>

namespace engine {
namespace {

// How many batches back a command looks for its own: a frame of many small alternating
// batches stays linear.
constexpr int kLookBack = 16;

bool Touch(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect Union(const Rect& a, const Rect& b) {
  float x0 = std::min(a.x, b.x);
  float y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width);
  float y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void BatchPlanner::Clear() {
  items_.clear();
  batches_.clear();
  order_.clear();
}

bool BatchPlanner::Overlaps(const Batch& batch, const Rect& bounds) const {
  if (!Touch(batch.box, bounds)) return false;
  for (int i = batch.first; i >= 0; i = items_[static_cast<std::size_t>(i)].next) {
    if (Touch(items_[static_cast<std::size_t>(i)].bounds, bounds)) return true;
  }
  return false;
}

void BatchPlanner::Add(std::uint64_t key, const std::optional<Rect>& clip, const Rect& bounds) {
  const int item = static_cast<int>(items_.size());
  items_.push_back({bounds, -1});
  // From the last batch back: the first one of the same picture and clip takes the command,
  // unless a batch in between (drawn before it until now) overlaps it.
  int joined = -1;
  const int stop = std::max(0, static_cast<int>(batches_.size()) - kLookBack);
  for (int j = static_cast<int>(batches_.size()) - 1; j >= stop; --j) {
    const Batch& b = batches_[static_cast<std::size_t>(j)];
    if (b.key == key && b.clip == clip) {
      joined = j;
      break;
    }
    if (Overlaps(b, bounds)) break;
  }
  if (joined < 0) {
    batches_.push_back({key, clip, bounds, item, item});
    return;
  }
  Batch& b = batches_[static_cast<std::size_t>(joined)];
  items_[static_cast<std::size_t>(b.last)].next = item;
  b.last = item;
  b.box = Union(b.box, bounds);
}

const std::vector<int>& BatchPlanner::Order() {
  order_.clear();
  for (const Batch& b : batches_) {
    for (int i = b.first; i >= 0; i = items_[static_cast<std::size_t>(i)].next) order_.push_back(i);
  }
  return order_;
}

Rect BatchPlanner::BoundsOf(const DrawCommand& command) {
  if (command.vertices.empty()) return command.ScreenBounds();
  Vector2 lo = command.vertices.front().position;
  Vector2 hi = lo;
  for (const DrawVertex& v : command.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
