#pragma once

#include <optional>
#include <vector>

namespace engine {

struct PackedRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PackedRect&) const = default;
};

// Places rectangles on a page of fixed size, shelf by shelf: a shelf is a row as tall as the
// first rectangle put on it (rounded up to 4 pixels), filled from the left; a rectangle goes on
// the fullest shelf it fits without wasting more than half the shelf's height. Each rectangle
// keeps `padding` pixels free around it so filtering never reaches a neighbour. Space is only
// reclaimed by Reset.
class ShelfPacker {
 public:
  ShelfPacker(int width, int height, int padding = 1);

  // The place of a width × height rectangle (without its padding), or nothing if it doesn't fit.
  std::optional<PackedRect> Insert(int width, int height);
  void Reset();

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows from the top that shelves use (with their padding): below them the page is untouched.
  int usedHeight() const { return top_; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;  // from the left
  };
  int width_;
  int height_;
  int padding_;
  int top_ = 0;  // first row no shelf uses yet
  std::vector<Shelf> shelves_;
};

}  // namespace engine
