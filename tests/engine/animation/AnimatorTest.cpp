/*
 * Checks how an Animator turns keyed clips into poses on its own object and on a named child.
 * PopScene builds one animated panel with a rest state and the "Pop" state, and the tests then
 * step the world frame by frame and read the transform, colour and active flag. A frame counts as
 * 1/60 s, so the step counts below are chosen to land on or between keys. The last test leaves
 * PopScene aside and uses a UI panel whose state starts without a Play call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// An object that pops in: its scale grows 0 → 1 over 0.5 s; its child "Glow" is switched on
// at 0.5 s and fades in over the first second.
std::shared_ptr<AnimationClip> PopClip(bool loop = false) {
  // An empty path in a key means the animator's own object; "Glow" is looked up below it. The last
  // keys sit at 1 s, which makes the clip one second long although the scale is done at 0.5 s.
  auto clip = std::make_shared<AnimationClip>("Pop", loop);
  clip->Key("", AnimatedProperty::ScaleX, 0.0f, 0.0f)
      .Key("", AnimatedProperty::ScaleX, 0.5f, 1.0f)
      .Key("", AnimatedProperty::ScaleY, 0.0f, 0.0f)
      .Key("", AnimatedProperty::ScaleY, 0.5f, 1.0f)
      .Key("", AnimatedProperty::Rotation, 0.0f, 0.0f)
      .Key("", AnimatedProperty::Rotation, 1.0f, 90.0f)
      .Key("Glow", AnimatedProperty::Active, 0.0f, 0.0f)
      .Key("Glow", AnimatedProperty::Active, 0.5f, 1.0f)
      .Key("Glow", AnimatedProperty::Alpha, 0.0f, 0.0f)
      .Key("Glow", AnimatedProperty::Alpha, 1.0f, 1.0f);
  return clip;
}

// The pointers are owned by the scene, so they hold only while that scene is loaded.
struct PopScene {
  Animator* animator = nullptr;
  GameObject* glow = nullptr;
  SpriteRenderer* glowSprite = nullptr;

  void Build(Scene& s, bool loop = false) {
    GameObject& o = s.CreateRoot("Panel");
    animator = &o.AddComponent<Animator>();
    // A state with no clip: playing it animates nothing.
    animator->AddState("New State", nullptr);
    animator->AddState("Pop", PopClip(loop));
    glow = &o.CreateChild("Glow");
    glowSprite = &glow->AddComponent<SpriteRenderer>();
  }
};

}  // namespace

TEST(Animator, AStateShowsItsClipOverTime) {
  TestWorld world;
  PopScene scene;
  world.LoadScene("S", [&](Scene& s) { scene.Build(s); });
  scene.animator->Play("Pop");
  EXPECT_FLOAT_EQ(scene.animator->transform().localScale().x, 0.0f);  // the pose shows at once
  EXPECT_FALSE(scene.glow->activeSelf());
  world.Step(15);  // 0.25 s
  EXPECT_NEAR(scene.animator->transform().localScale().x, 0.5f, 1e-4f);
  // A quarter of the way from 0 to 90 degrees is 22.5.
  EXPECT_NEAR(scene.animator->transform().localRotation(), 22.5f, 1e-3f);
  // At 0.25 s the flag is halfway between its keys and still off; it turns on at the 0.5 s key.
  EXPECT_FALSE(scene.glow->activeSelf());
  world.Step(15);  // 0.5 s
  EXPECT_TRUE(scene.glow->activeSelf());
  EXPECT_NEAR(scene.glowSprite->color.a, 0.5f, 1e-4f);
  EXPECT_FALSE(scene.animator->isComplete());
  world.Step(60);  // past the end: held at the last keys
  EXPECT_FLOAT_EQ(scene.animator->transform().localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(scene.glowSprite->color.a, 1.0f);
  EXPECT_TRUE(scene.animator->isComplete());
  EXPECT_FLOAT_EQ(scene.animator->normalizedTime(), 1.0f);
}

TEST(Animator, ALoopingClipStartsOverAtItsEnd) {
  TestWorld world;
  PopScene scene;
  world.LoadScene("S", [&](Scene& s) { scene.Build(s, true); });
  scene.animator->Play("Pop");
  world.Step(75);  // 1.25 s into a 1 s loop
  // 75 frames are 1.25 s; less one full loop that leaves 0.25 s, where the scale is half grown
  // again.
  EXPECT_NEAR(scene.animator->stateTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(scene.animator->transform().localScale().x, 0.5f, 1e-4f);
  EXPECT_FALSE(scene.animator->isComplete());
}

TEST(Animator, PlayingTheCurrentStateAgainLeavesItRunningUnlessATimeIsGiven) {
  TestWorld world;
  PopScene scene;
  world.LoadScene("S", [&](Scene& s) { scene.Build(s); });
  scene.animator->Play("Pop");
  world.Step(15);
  // No time given, so the state keeps its 0.25 s. The explicit 0 below rewinds it and shows the
  // first pose at once, without a step.
  scene.animator->Play("Pop");
  EXPECT_NEAR(scene.animator->stateTime(), 0.25f, 1e-4f);
  scene.animator->Play("Pop", 0.0f);
  EXPECT_FLOAT_EQ(scene.animator->stateTime(), 0.0f);
  EXPECT_FLOAT_EQ(scene.animator->transform().localScale().x, 0.0f);
}

TEST(Animator, ARestStateLeavesThePoseAndAnUnknownStateIsReported) {
  TestWorld world;
  PopScene scene;
  world.LoadScene("S", [&](Scene& s) { scene.Build(s); });
  scene.animator->Play("Pop");
  world.Step(15);
  scene.animator->Play("New State");
  world.Step(30);
  EXPECT_EQ(scene.animator->currentState(), "New State");
  // The scale stays at the 0.5 it had when "Pop" was left, even after 30 more frames.
  EXPECT_NEAR(scene.animator->transform().localScale().x, 0.5f, 1e-4f);
  scene.animator->Play("三连动画");
  // An unknown name only logs a warning; the current state is kept.
  EXPECT_EQ(scene.animator->currentState(), "New State");
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "no state named \"三连动画\""));
}

TEST(Animator, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  TestWorld world;
  PopScene paused;
  PopScene menu;
  // Both panels share one scene and the same names, so they are reached through the PopScene
  // pointers and not by a search.
  world.LoadScene("S", [&](Scene& s) {
    paused.Build(s);
    menu.Build(s);
    menu.animator->useUnscaledTime = true;
  });
  paused.animator->Play("Pop");
  menu.animator->Play("Pop");
  Time::SetTimeScale(0.0f);
  world.Step(15);
  EXPECT_FLOAT_EQ(paused.animator->stateTime(), 0.0f);
  EXPECT_NEAR(menu.animator->stateTime(), 0.25f, 1e-4f);
}

TEST(Animator, TheEntryStatePlaysByItselfAndUiClipsMoveAnchors) {
  TestWorld world;
  GameObject* panel = nullptr;
  Image* image = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    panel = &s.CreateRoot("ReadyPanel");
    panel->AddRectTransform();
    image = &panel->AddComponent<Image>();
    auto slideIn = std::make_shared<AnimationClip>("ReadyPanel");
    slideIn->Key("", AnimatedProperty::AnchoredY, 0.0f, -600.0f)
        .Key("", AnimatedProperty::AnchoredY, 1.0f, 0.0f);
    slideIn->Key("", AnimatedProperty::Alpha, 0.0f, 0.0f).Key("", AnimatedProperty::Alpha, 1.0f, 1.0f);
    panel->AddComponent<Animator>().AddState("ReadyPanel", slideIn);
  });
  world.Step(30);
  // Half a second into the slide from -600 to 0 gives -300, and the fade stands at 0.5.
  EXPECT_NEAR(panel->rectTransform()->anchoredPosition.y, -300.0f, 1e-2f);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
}
