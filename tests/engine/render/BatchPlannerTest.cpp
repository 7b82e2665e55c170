/*
 * Checks how draw commands are grouped into batches and reordered without changing what ends up on
 * top. Each case feeds its commands through a fresh planner, then compares the number of batches
 * and the resulting order. Boxes read as x, y, width and height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/BatchPlanner.h"

using engine::BatchPlanner;
using engine::Rect;

namespace {

struct Command {
  std::uint64_t picture;
  Rect box;
  std::optional<Rect> clip = std::nullopt;
};

struct Plan {
  int batches = 0;
  // Indices of the commands as they were added, listed in drawing order.
  std::vector<int> order;
};

Plan PlanOf(const std::vector<Command>& commands) {
  BatchPlanner planner;
  // Add takes the clip before the box, while Command keeps it last so that a case without one can
  // leave it out.
  for (const auto& c : commands) planner.Add(c.picture, c.clip, c.box);
  return {planner.batchCount(), planner.Order()};
}

}  // namespace

TEST(BatchPlanner, PicturesAndTextsThatDontTouchDrawAsOneBatchEachAndLabelsStayOverTheirBadges) {
  constexpr std::uint64_t kBadges = 1;
  constexpr std::uint64_t kTexts = 2;
  // Two badges far apart, each with its label on top.
  Plan plan = PlanOf({{kBadges, {0, 0, 100, 40}},
                      {kTexts, {10, 10, 80, 20}},
                      {kBadges, {0, 100, 100, 40}},
                      {kTexts, {10, 110, 80, 20}}});
  EXPECT_EQ(plan.batches, 2);
  // Badge 2 starts at y 100 and text 1 ends at y 30, so the badge can move ahead to join badge 0;
  // text 3 joins text 1 and still comes after badge 2.
  EXPECT_EQ(plan.order, (std::vector<int>{0, 2, 1, 3}));
}

TEST(BatchPlanner, NothingMovesPastWhatItOverlaps) {
  const struct {
    const char* what;
    std::vector<Command> commands;
    int batches;
    std::vector<int> order;
  } cases[] = {
      {"a picture over a text over the same picture keeps all three in turn",
       {{1, {0, 0, 50, 50}}, {2, {20, 20, 50, 50}}, {1, {40, 40, 50, 50}}},
       3,
       {0, 1, 2}},
      {"edges that only meet don't overlap",
       {{1, {0, 0, 50, 50}}, {2, {50, 0, 50, 50}}, {1, {100, 0, 50, 50}}},
       2,
       {0, 2, 1}},
      {"a batch in between that one of its commands overlaps stops the move",
       {{1, {0, 0, 10, 10}}, {2, {100, 0, 10, 10}}, {2, {300, 0, 10, 10}}, {1, {300, 0, 10, 10}}},
       3,
       {0, 1, 2, 3}},
      {"another clip is another batch",
       {{1, {0, 0, 10, 10}}, {1, {20, 0, 10, 10}, Rect{0, 0, 100, 100}}},
       2,
       {0, 1}},
      {"runs of one picture stay one batch",
       {{1, {0, 0, 10, 10}}, {1, {5, 5, 10, 10}}, {1, {8, 8, 10, 10}}},
       1,
       {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Plan plan = PlanOf(c.commands);
    EXPECT_EQ(plan.batches, c.batches);
    EXPECT_EQ(plan.order, c.order);
  }
}
