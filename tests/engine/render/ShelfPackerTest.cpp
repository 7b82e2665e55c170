#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ShelfPacker.h"

using namespace engine;

namespace {

bool Overlap(const PackedRect& a, const PackedRect& b, int gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

}  // namespace

TEST(ShelfPacker, PlacesRectanglesInsideThePageApartFromEachOther) {
  Random::InitState(3);
  ShelfPacker packer(512, 512, 1);
  std::vector<PackedRect> placed;
  for (int i = 0; i < 400; ++i) {
    int w = Random::Range(4, 140);
    int h = Random::Range(10, 48);
    auto r = packer.Insert(w, h);
    if (!r) continue;
    EXPECT_EQ(r->width, w);
    EXPECT_EQ(r->height, h);
    EXPECT_GE(r->x, 1);
    EXPECT_GE(r->y, 1);
    EXPECT_LE(r->x + r->width + 1, 512);
    EXPECT_LE(r->y + r->height + 1, 512);
    for (const PackedRect& other : placed) {
      ASSERT_FALSE(Overlap(*r, other, 2)) << "rectangles touch within their padding";
    }
    placed.push_back(*r);
  }
  // Labels of one height share shelves: the page is well used before it fills.
  long area = 0;
  for (const auto& r : placed) area += static_cast<long>(r.width) * r.height;
  EXPECT_GT(area, 512L * 512L / 2L);
}

TEST(ShelfPacker, TooBigOrFullSaysSoAndResetFreesThePage) {
  ShelfPacker packer(100, 52, 1);                   // room for two 24-row shelves and 4 rows more
  EXPECT_FALSE(packer.Insert(99, 10).has_value());  // 99 + padding does not fit in 100
  EXPECT_FALSE(packer.Insert(0, 10).has_value());
  ASSERT_TRUE(packer.Insert(98, 22).has_value());
  ASSERT_TRUE(packer.Insert(98, 22).has_value());
  EXPECT_FALSE(packer.Insert(98, 22).has_value());
  EXPECT_TRUE(packer.Insert(40, 2).has_value());  // what's left of the page is still used
  packer.Reset();
  auto again = packer.Insert(98, 22);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, (PackedRect{1, 1, 98, 22}));
}
