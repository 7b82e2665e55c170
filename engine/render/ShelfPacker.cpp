/*
 * Chooses among the open shelves first and starts a new one below them only when none will take
 * the rectangle; the shelf list and top_ are all that carries over between calls.
 */
#include "engine/render/ShelfPacker.h"

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding < 0 ? 0 : padding) {}

void ShelfPacker::Reset() {
  top_ = 0;
  shelves_.clear();
}

std::optional<PackedRect> ShelfPacker::Insert(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  int w = width + 2 * padding_;
  int h = height + 2 * padding_;
  if (w > width_ || h > height_) return std::nullopt;
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    // For h = 10, shelves of 10 to 20 rows qualify.
    if (s.height < h || s.height > 2 * h || width_ - s.used < w) continue;
    if (best == nullptr || s.used > best->used) best = &s;
  }
  if (best == nullptr) {
    int shelfHeight = (h + 3) / 4 * 4;
    // With height_ 30 and top_ 20, h = 9 rounds to 12 and overruns, but 9 rows still fit.
    if (top_ + shelfHeight > height_) shelfHeight = h;  // the last rows of the page
    if (top_ + shelfHeight > height_) return std::nullopt;
    shelves_.push_back({top_, shelfHeight, 0});
    top_ += shelfHeight;
    best = &shelves_.back();
  }
  PackedRect r{best->used + padding_, best->y + padding_, width, height};
  best->used += w;
  return r;
}

}  // namespace engine
