/*
 * Checks how an AnimationCurve is evaluated and how its key list behaves under edits. Evaluation
 * runs from a table of curves, times and expected values, where clamped ends, the empty curve and
 * stepped segments sit next to ordinary cubic ones. The edit tests rest on keys staying in time
 * order with no two at one time, so the index returned by AddKey or MoveKey tells where a key
 * ended up. Their checks build on each other: each one depends on the list that the lines before
 * it left.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, HermiteSegmentsFollowValuesAndTangents) {
  struct Case {
    const char* what = "";
    AnimationCurve curve;
    float time = 0.0f;
    float expected = 0.0f;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"straight line inside", AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f), 2.5f, 5.0f},
      {"ease in-out is a smoothstep", AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},
      {"ease in-out midpoint", AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 0.5f},
      // s = 0.5: h10 = 0.125 carries the out-tangent 2, h01 = 0.5 the end value 1.
      {"steep start", AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}), 0.5f, 0.75f},
      // Tangents are per second: over a 2 s segment they weigh twice as much.
      {"tangents scale with the segment",
       AnimationCurve({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f, 0.0f}}), 1.0f, 0.5f},
      {"before the first key", AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f), -4.0f, 2.0f},
      {"after the last key", AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f), 9.0f, 6.0f},
      {"one key holds everywhere", AnimationCurve({{0.5f, 3.0f, 1.0f, 1.0f}}), 7.0f, 3.0f},
      {"no keys reads zero", AnimationCurve(), 0.5f, 0.0f},
      {"infinite tangent steps", AnimationCurve({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}}), 0.99f,
       1.0f},
      {"step reaches the next key on time",
       AnimationCurve({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}}), 1.0f, 5.0f},
      {"second of three segments",
       AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f, 0.0f}}), 2.0f,
       0.5f},
  };
  for (const Case& c : cases) {
    // The ease in-out row at 0.25, for example, is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
  }
}

TEST(AnimationCurve, KeysStaySortedThroughAddMoveAndRemove) {
  AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}, {1.0f, 99.0f}});
  ASSERT_EQ(curve.length(), 2) << "of two keys at one time the first is kept";
  EXPECT_EQ(curve[1].value, 10.0f);

  EXPECT_EQ(curve.AddKey(Keyframe{0.5f, 4.0f, 0.0f, 0.0f}), 1);
  EXPECT_EQ(curve.AddKey(Keyframe{0.5f, 8.0f, 0.0f, 0.0f}), -1) << "a key is already at 0.5";
  EXPECT_EQ(curve[1].value, 4.0f);
  // The keys are now at 0, 0.5 and 1, so one at 2 lands at index 3.
  EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 3);

  // Moving a key past its neighbours re-sorts it and reports where it went.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{1.5f, 15.0f, 0.0f, 0.0f}), 2);
  ASSERT_EQ(curve.length(), 4);
  EXPECT_EQ(curve[0].time, 0.5f);
  EXPECT_EQ(curve[1].time, 1.0f);
  EXPECT_EQ(curve[2].time, 1.5f);
  EXPECT_EQ(curve[3].time, 2.0f);
  // A refused move returns the key's own index and leaves its value alone, while an index outside
  // the list gives -1.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{2.0f, 0.0f, 0.0f, 0.0f}), 0) << "the time is taken: no move";
  EXPECT_EQ(curve[0].value, 4.0f);
  EXPECT_EQ(curve.MoveKey(9, Keyframe{}), -1);

  // Takes out the key at 1.0 and leaves 0.5, 1.5 and 2.0; index 7 does not exist and is ignored.
  curve.RemoveKey(1);
  curve.RemoveKey(7);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[1].time, 1.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15.0f);
}

TEST(AnimationCurve, AddedKeyTakesTheSlopeOfItsNeighbours) {
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  // The slope between the neighbours (0, 0) and (2, 4) is 4 / 2 = 2, and both tangents take it.
  int index = curve.AddKey(1.0f, 2.0f);
  ASSERT_EQ(index, 1);
  EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f);
  EXPECT_FLOAT_EQ(curve[1].outTangent, 2.0f);
  // The new key lies on the line, so the line is unchanged.
  EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(1.5f), 3.0f, 1e-5f);
}

TEST(AnimationCurve, MovingTheSecondKeyReshapesASpeedProfile) {
  // A profile that rises and stays up; its second key is pulled to (1, 0), so it rises and falls
  // back to rest by the end.
  AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, 1.0f, 0.0f, 0.0f}, {0.6f, 1.0f, 0.0f, 0.0f}});
  // The keys become (0, 0), (0.6, 1) and (1, 0), so the moved key goes from index 1 to 2. With
  // flat tangents the middle of a segment is halfway between its end values, which is why 0.3 and
  // 0.8 both read 0.5.
  EXPECT_EQ(curve.MoveKey(1, Keyframe{1.0f, 0.0f, curve[1].inTangent, curve[1].outTangent}), 2);
  EXPECT_EQ(curve.endTime(), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.3f), 0.5f) << "now halfway up the first segment";
  EXPECT_FLOAT_EQ(curve.Evaluate(0.6f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.8f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
}
