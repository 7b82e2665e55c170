/*
 * Checks EaseValue against hand-computed values at chosen progress, then against rules that hold
 * for each listed ease: exactly 0 and 1 at the ends, clamping outside 0..1 and no step backwards
 * in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease = Ease::Linear;
  float t = 0.0f;
  float expected = 0.0f;
};

// The second test loops over this list, so an ease added to the enum is covered there only once it
// is entered here too.
constexpr Ease kAllEases[] = {Ease::Linear, Ease::InQuad,  Ease::OutQuad,  Ease::InOutQuad,
                              Ease::InSine, Ease::OutSine, Ease::InOutSine};

}  // namespace

TEST(Ease, ValuesAtChosenProgress) {
  const float r2 = std::sqrt(2.0f) / 2.0f;  // sin and cos of a quarter turn's half
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.25f, 0.0625f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.75f, 0.9375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InSine, 0.5f, 1.0f - r2},
      {Ease::OutSine, 0.5f, r2},
      {Ease::InOutSine, 0.25f, (1.0f - r2) / 2.0f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.75f, (1.0f + r2) / 2.0f},
  };
  // InOutQuad at 0.75, for instance, is 1 - 2 * 0.25 * 0.25 = 0.875.
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EveryEaseRunsFromZeroToOneWithoutTurningBack) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << "a finished tween must land exactly on its end";
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    // Starts from the value at 0, so the sample at 0.01 is compared too; equal neighbours are
    // allowed.
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      float v = EaseValue(ease, static_cast<float>(i) / 100.0f);
      EXPECT_GE(v, previous) << "at " << i;
      previous = v;
    }
  }
}
