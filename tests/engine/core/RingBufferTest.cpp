#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RingBuffer.h"

using engine::RingBuffer;

namespace {

std::vector<int> Contents(const RingBuffer<int>& ring) { return {ring.begin(), ring.end()}; }

}  // namespace

// Past its capacity the ring keeps the newest items, oldest first, however often it wrapped.
TEST(RingBuffer, KeepsTheNewestItemsOldestFirst) {
  struct Case {
    int pushes;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {0, {}}, {2, {0, 1}}, {3, {0, 1, 2}}, {4, {1, 2, 3}}, {7, {4, 5, 6}}, {1000, {997, 998, 999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pushes);
    RingBuffer<int> ring(3);
    for (int i = 0; i < c.pushes; ++i) ring.push_back(i);
    EXPECT_EQ(Contents(ring), c.expected);
    ASSERT_EQ(ring.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(ring[i], c.expected[i]);
    if (!c.expected.empty()) {
      EXPECT_EQ(ring.front(), c.expected.front());
      EXPECT_EQ(ring.back(), c.expected.back());
    }
    EXPECT_THROW(ring.at(c.expected.size()), std::out_of_range);
  }
}

TEST(RingBuffer, ClearStartsAfresh) {
  RingBuffer<int> ring(2);
  for (int i = 0; i < 5; ++i) ring.push_back(i);
  ring.clear();
  EXPECT_TRUE(ring.empty());
  ring.push_back(9);
  ring.push_back(10);
  ring.push_back(11);
  EXPECT_EQ(Contents(ring), (std::vector<int>{10, 11}));
}

// Items kept never move: the first push takes the whole capacity, so a record added later (a
// sound played in the middle of a frame) neither allocates nor copies the ones before it, and a
// ring emptied by a dump keeps its storage for the next.
TEST(RingBuffer, ItemsStayWhereTheyWereWrittenAsMoreCome) {
  RingBuffer<int> ring(1000);
  ring.push_back(0);
  const int* first = &ring[0];
  for (int i = 1; i < 1000; ++i) ring.push_back(i);
  EXPECT_EQ(&ring[0], first);
  EXPECT_EQ(&ring[999], first + 999);
  ring.clear();
  ring.push_back(7);
  EXPECT_EQ(&ring[0], first);
}
