/*
 * Runs tweens inside a stepped test world and compares the driven values, callbacks and handles
 * after a known number of frames. A test loads a scene of named roots, starts tweens on their
 * transforms or components, and steps the world, which advances time by 1/60 s a frame at normal
 * time scale. Expected values therefore come from frame counts: 15 frames into a one-second tween
 * is progress 0.25. The groups cover eased values, the kinds of tween, scaled and unscaled time,
 * what ends a tween early, and control through targets and handles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Stands in for anything drawn with a colour (sprite renderer, image, text).
class Tint : public Component {
 public:
  Color color{1.0f, 0.5f, 0.25f, 0.8f};
};

// A field that float tweens drive.
class Gauge : public Component {
 public:
  float value = 0.0f;
};

// Starts a one-second scale tween in its first Update and notes the frames.
class ScalesInUpdate : public Component {
 public:
  // Stays at -1 until the tween has been made, which is also what keeps later Updates from making
  // a second one.
  int startedFrame = -1;
  int completedFrame = -1;
  int completions = 0;
  void Update() override {
    if (startedFrame >= 0) return;
    startedFrame = Time::frameCount();
    // The callback writes to this component through `this`, so the component has to be alive when
    // the tween completes.
    Tweens::Scale(transform(), 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] {
      completedFrame = Time::frameCount();
      ++completions;
    });
  }
};

// A world with one scene holding the named roots.
GameObject& Root(TestWorld& world, const char* name) { return *world.scene().FindRoot(name); }

void LoadRoots(TestWorld& world, const std::vector<const char*>& names) {
  // The list is captured by value, so the builder holds its own copy of the pointers; the names
  // themselves must outlive it, as string literals do.
  world.LoadScene("S", [names](Scene& s) {
    for (const char* n : names) s.CreateRoot(n);
  });
}

// Steps until the frame counter reads `frame`.
void StepTo(TestWorld& world, int frame) {
  while (Time::frameCount() < frame) world.Step();
}

}  // namespace

TEST(TweenValues, EachEaseAtChosenTimes) {
  // A float from 0 to 10 over one second, read after 15, 30, 45 and 60 frames of 1/60 s.
  struct Case {
    Ease ease = Ease::Linear;
    // One expected value for each stop, in the order of the stops.
    float at[4] = {};
  };
  const float r2 = std::sqrt(2.0f) / 2.0f;
  const Case cases[] = {
      {Ease::Linear, {2.5f, 5.0f, 7.5f, 10.0f}},
      {Ease::OutQuad, {4.375f, 7.5f, 9.375f, 10.0f}},
      {Ease::InOutSine, {5.0f * (1.0f - r2), 5.0f, 5.0f * (1.0f + r2), 10.0f}},
      {Ease::InQuad, {0.625f, 2.5f, 5.625f, 10.0f}},
      {Ease::InOutQuad, {1.25f, 5.0f, 8.75f, 10.0f}},
      {Ease::OutSine, {10.0f * std::sin(kPi / 8.0f), 10.0f * r2, 10.0f * std::sin(3.0f * kPi / 8.0f), 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    // A new world for each row starts the frame counter afresh, which the absolute frame numbers
    // given to StepTo need.
    TestWorld world;
    LoadRoots(world, {"gauge"});
    auto& gauge = Root(world, "gauge").AddComponent<Gauge>();
    // Made between frames, so the very next step already advances it: 15 steps give progress 0.25,
    // which is 2.5 for the linear row.
    Tweens::To(gauge, gauge.value, 10.0f, 1.0f).SetEase(c.ease);
    for (int i = 0; i < 4; ++i) {
      StepTo(world, 15 * (i + 1));
      EXPECT_NEAR(gauge.value, c.at[i], 1e-4f) << "after " << 15 * (i + 1) << " frames";
    }
  }
}

TEST(TweenValues, DefaultEaseIsOutQuadAndACurveCanReplaceIt) {
  TestWorld world;
  LoadRoots(world, {"a", "b", "c"});
  auto& plain = Root(world, "a").AddComponent<Gauge>();
  auto& curved = Root(world, "b").AddComponent<Gauge>();
  auto& there = Root(world, "c").AddComponent<Gauge>();
  Tweens::To(plain, plain.value, 1.0f, 1.0f);
  // Keys drawn over 0..2 s still span the whole tween.
  Tweens::To(curved, curved.value, 1.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f));
  // There and back: the end value is only passed through.
  AnimationCurve bump({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
  Tweens::To(there, there.value, 4.0f, 1.0f).SetEase(bump);
  // At progress 0.25 OutQuad gives 1 - 0.75 * 0.75 = 0.4375. The second curve is read at 0.5 of
  // its 2 s and gives 0.25, and the bump is halfway up its first segment, so 0.5 * 4 = 2.
  world.Step(15);
  EXPECT_NEAR(plain.value, 0.4375f, 1e-4f);
  EXPECT_NEAR(curved.value, 0.25f, 1e-4f);
  EXPECT_NEAR(there.value, 2.0f, 1e-4f);
  world.Step(15);
  EXPECT_NEAR(there.value, 4.0f, 1e-4f);
  world.Step(30);
  EXPECT_NEAR(there.value, 0.0f, 1e-4f);
  // A tween that has run out is dropped by the system, even when its curve ends back at the start
  // value.
  EXPECT_EQ(world.engine().GetModule<TweenSystem>()->activeCount(), 0u);
}

TEST(TweenValues, TweenMadeDuringAFrameRunsItsFullDurationFromTheNext) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) { s.CreateRoot("o").AddComponent<ScalesInUpdate>(); });
  auto& c = *Root(world, "o").GetComponent<ScalesInUpdate>();
  world.Step();
  ASSERT_EQ(c.startedFrame, 1);
  EXPECT_EQ(Root(world, "o").transform().localScale().x, 1.0f) << "no progress in its own frame";
  // The counter goes from 1 to 31, which is half of the second that began after frame 1, so the
  // scale is halfway from 1 to 2.
  world.Step(30);
  EXPECT_NEAR(Root(world, "o").transform().localScale().x, 1.5f, 1e-4f);
  // Runs ten frames past the end, to frame 71, so that a second completion or an overshoot would
  // show up.
  world.Step(40);
  EXPECT_EQ(c.completedFrame, 61) << "one second after the frame it was made in";
  EXPECT_EQ(c.completions, 1);
  EXPECT_EQ(Root(world, "o").transform().localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST(TweenKinds, MovesScalesAndAnchoredMovesReachTheirEnds) {
  TestWorld world;
  LoadRoots(world, {"parent", "panel", "plain"});
  GameObject& parent = Root(world, "parent");
  parent.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  // The children start at local zero under a parent at x = 10. Move takes a world position and
  // LocalMove a local one, so the targets 12 and 2 describe the same x.
  GameObject& child = parent.CreateChild("child");
  GameObject& local = parent.CreateChild("local");
  GameObject& scaled = parent.CreateChild("scaled");
  GameObject& panel = Root(world, "panel");
  panel.AddRectTransform().anchoredPosition = {100.0f, 50.0f};

  Tweens::Move(child.transform(), {12.0f, 4.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  Tweens::LocalMove(local.transform(), {2.0f, 4.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  Tweens::Scale(scaled.transform(), 3.0f, 0.5f).SetEase(Ease::Linear);
  // InOutSine is 0.5 at half time like the linear ease, so y passes 0 halfway from 50 to -50.
  Tweens::AnchoredMove(panel, {100.0f, -50.0f}, 0.5f).SetEase(Ease::InOutSine);
  world.Step(15);
  EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-4f) << "world x halfway from 10 to 12";
  EXPECT_NEAR(child.transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(local.transform().position().x, 11.0f, 1e-4f) << "local x 1 under a parent at 10";
  EXPECT_NEAR(scaled.transform().localScale().y, 2.0f, 1e-4f);
  EXPECT_NEAR(panel.rectTransform()->anchoredPosition.y, 0.0f, 1e-3f);
  world.Step(15);
  // The world position is compared with a tolerance because it is worked out through the parent,
  // while the values a tween sets directly must match exactly.
  EXPECT_NEAR(child.transform().position().y, 4.0f, 1e-5f);
  EXPECT_EQ(local.transform().localPosition(), (Vector3{2.0f, 4.0f, 0.0f}));
  EXPECT_EQ(scaled.transform().localScale(), (Vector3{3.0f, 3.0f, 3.0f}));
  EXPECT_EQ(panel.rectTransform()->anchoredPosition, (Vector2{100.0f, -50.0f}));

  // A plain object has no anchored position: no tween, and the log says why.
  TweenHandle none = Tweens::AnchoredMove(Root(world, "plain"), {1.0f, 1.0f}, 0.5f);
  // The refused call still returns a handle, which can be used and simply reads as inactive.
  EXPECT_FALSE(none.IsActive());
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "'plain' has no RectTransform"));
}

TEST(TweenKinds, FadeChangesOnlyAlphaStartingFromTheValueAtItsStart) {
  TestWorld world;
  LoadRoots(world, {"sprite"});
  auto& tint = Root(world, "sprite").AddComponent<Tint>();
  Tweens::Fade(tint, 1.0f, 2.0f).SetEase(Ease::Linear);
  tint.color.a = 0.0f;  // set after the tween was made: still its start
  world.Step(60);
  // Halfway from 0 to 1. Had the start been read when the tween was made, it would be halfway from
  // 0.8 to 1, which is 0.9.
  EXPECT_NEAR(tint.color.a, 0.5f, 1e-4f);
  EXPECT_EQ(tint.color.r, 1.0f);
  EXPECT_EQ(tint.color.g, 0.5f);
  EXPECT_EQ(tint.color.b, 0.25f);
  world.Step(60);
  EXPECT_EQ(tint.color.a, 1.0f);
}

TEST(TweenKinds, PunchScaleSwingsAndReturnsExactlyToRest) {
  struct Case {
    Vector3 rest;
    Vector3 punch;
    float duration = 0.0f;
    int vibrato = 0;
    float elasticity = 0.0f;
  };
  const Case cases[] = {
      {{1.0f, 1.0f, 1.0f}, {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1.0f},
      {{1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, 0.3f, 10, 1.0f},
      {{2.0f, 0.5f, 1.0f}, {0.3f, -0.2f, 0.0f}, 0.5f, 10, 0.0f},
      {{0.7f, 0.7f, 0.7f}, {0.4f, 0.4f, 0.4f}, 1.0f, 4, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "punch " << c.punch.x << " over " << c.duration << " s, elasticity "
                                    << c.elasticity);
    TestWorld world;
    LoadRoots(world, {"dish"});
    Transform& t = Root(world, "dish").transform();
    t.SetLocalScale(c.rest);
    bool completed = false;
    // The callback sets a flag outside the loop over frames, so the test can tell the last frame
    // from the one before it.
    Tweens::PunchScale(t, c.punch, c.duration, c.vibrato, c.elasticity).OnComplete([&] { completed = true; });
    float most = 0.0f;   // furthest along the punch
    float least = 0.0f;  // furthest against it
    // Rounded, since a product a hair below a whole number would lose a frame if it were cut off.
    // For 0.3 s this is 18 frames.
    int frames = static_cast<int>(std::lround(c.duration * 60.0f));
    // Stops one frame short of the end, 17 steps for 18 frames, so the tween is still running when
    // the extremes are checked.
    for (int i = 1; i < frames; ++i) {
      world.Step();
      // Turns the scale into a share of the punch: 0 is rest and 1 the full punch. It divides by
      // punch.x, so each row needs a non-zero x.
      float along = (t.localScale().x - c.rest.x) / c.punch.x;
      most = std::max(most, along);
      least = std::min(least, along);
      // Every axis moves by the same share of its own punch.
      if (c.punch.y != 0.0f) {
        EXPECT_NEAR((t.localScale().y - c.rest.y) / c.punch.y, along, 1e-4f);
      }
      // Written as a product rather than a quotient, so it also holds for the row whose z punch is
      // 0, where z must not move.
      EXPECT_FLOAT_EQ(t.localScale().z, c.rest.z + c.punch.z * along);
    }
    EXPECT_FALSE(completed);
    EXPECT_GT(most, 0.3f) << "it visibly punches";
    EXPECT_LE(most, 1.0f) << "never beyond the punch";
    if (c.elasticity == 0.0f) {
      EXPECT_GE(least, 0.0f) << "no swing back past rest without elasticity";
    } else {
      EXPECT_LT(least, -0.05f) << "swings back past rest";
      EXPECT_GE(least, -c.elasticity) << "backward swings are held to the elasticity";
    }
    world.Step();
    EXPECT_TRUE(completed);
    // Compared without a tolerance: any remainder would add up when the same object is punched
    // again and again.
    EXPECT_EQ(t.localScale(), c.rest) << "exactly back at rest";
  }
}

TEST(TweenTime, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
  TestWorld world;
  LoadRoots(world, {"panel", "world"});
  Transform& panel = Root(world, "panel").transform();
  Transform& inWorld = Root(world, "world").transform();
  bool panelDone = false;
  Tweens::Scale(panel, 6.0f, 1.0f).SetEase(Ease::OutQuad).SetUnscaled(true).OnComplete([&] {
    panelDone = true;
  });
  Tweens::Scale(inWorld, 6.0f, 1.0f).SetEase(Ease::OutQuad);
  // Set after both tweens were made, so the time scale is shown to act on tweens that already
  // exist.
  Time::SetTimeScale(0.0f);
  world.Step(30);
  // Half of the second has passed in unscaled time, and OutQuad gives 0.75 there, so 1 + 5 * 0.75
  // = 4.75.
  EXPECT_NEAR(panel.localScale().x, 1.0f + 5.0f * 0.75f, 1e-4f);
  EXPECT_EQ(inWorld.localScale().x, 1.0f);
  world.Step(30);
  EXPECT_TRUE(panelDone);
  EXPECT_EQ(panel.localScale().x, 6.0f);
  EXPECT_EQ(inWorld.localScale().x, 1.0f);
  // Slow motion moves the scaled tween at half speed.
  Time::SetTimeScale(0.5f);
  // 60 frames at half speed are 0.5 s of scaled time, so this tween only now reaches the 4.75 that
  // the unscaled one had after 30.
  world.Step(60);
  EXPECT_NEAR(inWorld.localScale().x, 1.0f + 5.0f * 0.75f, 1e-4f);
}

TEST(TweenTime, DelayWaitsThenReadsTheStartValue) {
  TestWorld world;
  LoadRoots(world, {"o"});
  auto& gauge = Root(world, "o").AddComponent<Gauge>();
  TweenHandle h = Tweens::To(gauge, gauge.value, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  // The delay lasts 30 frames, so this stops in the middle of it, where neither the value nor the
  // progress has moved.
  world.Step(15);
  EXPECT_EQ(gauge.value, 0.0f);
  EXPECT_EQ(h.Progress(), 0.0f);
  gauge.value = 6.0f;  // changed during the delay: the tween starts from here
  // 15 frames use up the rest of the delay and 30 run half the tween: from 6 to 10 that is 8.
  world.Step(15 + 30);
  EXPECT_NEAR(gauge.value, 8.0f, 1e-4f);
  EXPECT_NEAR(h.Progress(), 0.5f, 1e-4f);
  world.Step(30);
  EXPECT_EQ(gauge.value, 10.0f);
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenLifetime, DestroyedTargetEndsTheTweenSilently) {
  TestWorld world;
  LoadRoots(world, {"dish", "label", "owner", "other"});
  int callbacks = 0;
  auto& tint = Root(world, "label").AddComponent<Tint>();
  auto& gauge = Root(world, "owner").AddComponent<Gauge>();
  TweenHandle move = Tweens::Move(Root(world, "dish").transform(), {5.0f, 0.0f, 0.0f}, 0.5f).OnComplete([&] {
    ++callbacks;
  });
  TweenHandle fade = Tweens::Fade(tint, 0.0f, 0.5f).OnComplete([&] { ++callbacks; });
  // Linked to another object: ends with it although its own target lives on.
  TweenHandle linked =
      Tweens::To(gauge, gauge.value, 1.0f, 0.5f).SetLink(Root(world, "other")).OnComplete([&] {
        ++callbacks;
      });
  // Lets the 30-frame tweens get under way, so they are cut off in the middle and not before their
  // first step.
  world.Step(5);
  Destroy(Root(world, "dish"));
  Destroy(tint);
  Destroy(Root(world, "other"));
  world.Step();  // destroyed at the end of this frame
  // Twice the length of the tweens, so a callback that was merely late would have been counted by
  // now.
  world.Step(60);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_LT(gauge.value, 1.0f) << "the linked tween stopped where it was";
  EXPECT_EQ(world.engine().GetModule<TweenSystem>()->activeCount(), 0u);
}

TEST(TweenLifetime, SceneChangeEndsTheOldScenesTweens) {
  TestWorld world;
  LoadRoots(world, {"o"});
  bool completed = false;
  Tweens::Scale(Root(world, "o").transform(), 2.0f, 1.0f).OnComplete([&] { completed = true; });
  world.AddScene("Next", [](Scene& s) { s.CreateRoot("n"); });
  world.engine().scenes().LoadScene("Next");
  // Longer than the 60 frames the tween needs, so it would have completed had it survived the
  // change of scene.
  world.Step(90);
  EXPECT_FALSE(completed);
  EXPECT_EQ(world.engine().GetModule<TweenSystem>()->activeCount(), 0u);
}

TEST(TweenControl, PauseResumeAndKillByTarget) {
  TestWorld world;
  LoadRoots(world, {"a", "b"});
  Transform& a = Root(world, "a").transform();
  Transform& b = Root(world, "b").transform();
  int aDone = 0;
  int bDone = 0;
  Tweens::LocalMove(a, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
  Tweens::Scale(a, 2.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::LocalMove(b, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
  world.Step(30);

  // Calls on a target return how many tweens they reached; here the move and the scale share one
  // transform.
  EXPECT_EQ(Tweens::Pause(a), 2) << "both tweens of a's transform";
  world.Step(30);
  EXPECT_NEAR(a.localPosition().x, 5.0f, 1e-4f) << "a stands still while paused";
  EXPECT_NEAR(b.localPosition().x, 10.0f, 1e-4f);
  EXPECT_EQ(bDone, 1);
  // A paused tween still counts as tweening, whereas b's has completed and is gone.
  EXPECT_TRUE(Tweens::IsTweening(Root(world, "a")));
  EXPECT_FALSE(Tweens::IsTweening(Root(world, "b")));

  EXPECT_EQ(Tweens::Play(a), 2);
  // 30 frames before the pause and 15 after it make progress 0.75; the paused frames do not count.
  world.Step(15);
  EXPECT_NEAR(a.localPosition().x, 7.5f, 1e-4f) << "resumes from where it stood";
  EXPECT_EQ(Tweens::Kill(a), 2);
  world.Step(30);
  EXPECT_NEAR(a.localPosition().x, 7.5f, 1e-4f) << "a killed tween stays where it is";
  EXPECT_EQ(aDone, 0) << "and calls nothing";
  EXPECT_EQ(Tweens::Kill(a), 0);

  // Kill with completion: the end value and the callback.
  Tweens::LocalMove(b, {0.0f, 3.0f, 0.0f}, 1.0f).OnComplete([&] { ++bDone; });
  world.Step(5);
  // Only 5 of the 60 frames have run, so the end value can come only from the completing kill. The
  // callback raises bDone from 1 to 2.
  EXPECT_EQ(Tweens::Kill(b, true), 1);
  EXPECT_EQ(b.localPosition(), (Vector3{0.0f, 3.0f, 0.0f}));
  EXPECT_EQ(bDone, 2);
}

TEST(TweenControl, HandlesStaySafeAfterTheirTweenEnded) {
  // Declared outside the block so that it outlives the world and can be used after the engine is
  // destroyed.
  TweenHandle kept;
  {
    TestWorld world;
    LoadRoots(world, {"o"});
    auto& gauge = Root(world, "o").AddComponent<Gauge>();
    int completions = 0;
    kept = Tweens::To(gauge, gauge.value, 1.0f, 0.25f).OnComplete([&] { ++completions; });
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(kept.IsPlaying());
    kept.Pause();
    EXPECT_TRUE(kept.IsActive());
    EXPECT_FALSE(kept.IsPlaying());
    // Twice the 15 frames the tween needs, so a pause that failed to hold would show as a changed
    // value.
    world.Step(30);
    EXPECT_EQ(gauge.value, 0.0f);
    kept.Play();
    world.Step(15);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(kept.IsActive());
    // Every call on an ended tween is harmless and changes nothing.
    kept.Complete();
    kept.Kill(true);
    // The setters can still be chained on an ended tween, and the callback given here must not
    // run, or completions would reach 2.
    kept.SetEase(Ease::Linear).SetDelay(1.0f).OnComplete([&] { ++completions; });
    world.Step(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gauge.value, 1.0f);
  }
  // The engine is gone too.
  kept.Kill();
  EXPECT_FALSE(kept.IsActive());
  EXPECT_EQ(kept.Progress(), 0.0f);
}

TEST(TweenControl, OnCompleteCanChainTheNextTween) {
  TestWorld world;
  LoadRoots(world, {"o"});
  Transform& t = Root(world, "o").transform();
  std::vector<int> doneAt;
  // The second tween is made during frame 30 and so advances from frame 31. It is halfway at 45
  // and ends at 60, with no frame lost between the two.
  Tweens::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    doneAt.push_back(Time::frameCount());
    Tweens::LocalMove(t, {1.0f, 1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
      doneAt.push_back(Time::frameCount());
    });
  });
  world.Step(45);
  EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-4f);
  world.Step(15);
  ASSERT_EQ(doneAt.size(), 2u);
  EXPECT_EQ(doneAt[0], 30);
  EXPECT_EQ(doneAt[1], 60);
}

TEST(TweenControl, WithoutTheTweenModuleNothingRunsAndTheLogSaysSo) {
  // Declared outside the block so that the entries can still be read after the engine is gone.
  LogCapture log;
  {
    Engine bare;
    auto object = GameObject::CreateDetached("o");
    TweenHandle h = Tweens::Scale(object->transform(), 2.0f, 1.0f);
    EXPECT_FALSE(h.IsActive());
    bare.Step();
    EXPECT_EQ(object->transform().localScale().x, 1.0f);
  }
  ASSERT_FALSE(log.entries().empty());
  // Looks at the first entry, so the missing module has to be the first thing logged since the
  // capture began.
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_NE(log.entries()[0].message.find("No TweenSystem"), std::string::npos);
}
