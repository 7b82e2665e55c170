/*
 * Plays a skeleton component inside a TestWorld frame by frame and checks what it plays, draws and
 * reports. MakeDiner loads a scene with the component, a test changes the component or its bones
 * and slots directly, steps the world, then reads the track, the bones or the quads. A step stands
 * for 1/60 s, and the quads show a change only after the next step. The time scale is global, so
 * the tests that stop it set it back to 1 before they go on. FollowPoint stands in the same frame
 * between the pose and the drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonConstraint.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Built from the source folder, so the tests find the file whatever folder they are run from.
const std::string kDinerPath = std::string(CARBCOURT_SOURCE_DIR) + "/tests/engine/skeleton/data/diner.json";

// The diner at (10, 0), drawn at half size.
SkeletonAnimation& MakeDiner(TestWorld& world, SkeletonAnimationDef def = {}) {
  // Overwrites whatever path the caller gave: callers choose how the diner plays and is sorted,
  // not which file it is.
  def.dataPath = kDinerPath;
  // A scale of 1 counts as left unset and becomes 0.5, so a test can't get full size through this
  // helper; other values are kept.
  if (def.positionScale == 1.0f) def.positionScale = 0.5f;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& diner = s.CreateRoot("Diner");
    diner.transform().SetLocalPosition({10.0f, 0.0f});
    diner.AddComponent<SkeletonAnimation>(def);
  });
  // The reference inside the lambda ends with it, so the component is looked up again in the
  // loaded scene.
  return *world.scene().FindRoot("Diner")->GetComponent<SkeletonAnimation>();
}

// The first quad of the slot, or null when the slot draws nothing. The pointer leads into the
// component's own quads, so take it again after a Step instead of keeping it.
const SkeletonQuad* QuadOf(const SkeletonAnimation& a, const std::string& slot) {
  int index = a.skeleton()->data().FindSlot(slot);
  for (const auto& q : a.quads()) {
    if (q.slot == index) return &q;
  }
  return nullptr;
}

// The mean of the four corners, which is the middle of the quad however it is turned.
Vector2 Centre(const SkeletonQuad& q) {
  Vector2 sum{};
  for (Vector2 c : q.corners) sum += c;
  return sum * 0.25f;
}

// Moves eye bones straight toward a world point, at most `speed` world units per second.
class FollowPoint : public SkeletonConstraint {
 public:
  FollowPoint(std::vector<std::string> eyes, Vector2 point, float speed)
      : target(point), eyes_(std::move(eyes)), speed_(speed) {}
  // Public so that a test can move the goal while the world runs.
  Vector2 target;
  void UpdateConstraint(const SkeletonConstraintContext& c) override {
    for (const auto& name : eyes_) {
      // The names must be bones of this skeleton: the pointer found is used unchecked.
      Skeleton::Bone& eye = *c.skeleton.FindBone(name);
      Vector2 at = c.animation.BoneWorldPosition(eye);
      Vector2 to = target - at;
      // The speed shrinks with the drawing: 6 at half size gives 6 * 0.5 / 60 = 0.05 world units
      // in a frame.
      float step = speed_ * c.positionScale * c.deltaTime;
      float d = to.Length();
      // Within one step the eye lands exactly on the target, which keeps it from overshooting and
      // also keeps d = 0 out of the division. When deltaTime is 0 the step is 0, and an eye away
      // from the target is put back where it already was.
      c.animation.SetBoneWorldPosition(eye, d <= step ? target : at + to * (step / d));
    }
  }

 private:
  std::vector<std::string> eyes_;
  float speed_;
};

}  // namespace

// The clap turns the arm from 0 to 90 degrees in one second, so 30 steps give 45. The second part
// needs no new world, because SetAnimation starts its track again from time 0.
TEST(SkeletonAnimation, PlaysOnceOrLoopsAndKnowsWhenItsAnimationHasCompleted) {
  TestWorld world;
  SkeletonAnimation& diner = MakeDiner(world, {.animation = "1合掌", .loop = false});
  world.Step(30);
  EXPECT_FALSE(diner.state()->IsComplete(0));
  EXPECT_NEAR(diner.skeleton()->FindBone("arm")->rotation, 45.0f, 1e-3f);
  world.Step(30);
  EXPECT_TRUE(diner.state()->IsComplete(0)) << "one second: the end of the clap";
  // One more second past the end: the track stays complete and the arm must not move beyond the
  // last key.
  world.Step(60);
  EXPECT_TRUE(diner.state()->IsComplete(0));
  EXPECT_FLOAT_EQ(diner.skeleton()->FindBone("arm")->rotation, 90.0f)
      << "played once, it holds its last pose";

  ASSERT_TRUE(diner.SetAnimation("5咀嚼循环", true));
  EXPECT_FALSE(diner.state()->IsComplete(0)) << "a new animation starts afresh";
  world.Step(90);  // 1.5 s into a 1 s loop: half-way through its second lap
  EXPECT_TRUE(diner.state()->IsComplete(0)) << "a loop is complete from its first lap on";
  EXPECT_NEAR(diner.skeleton()->FindBone("head")->rotation, 10.0f, 1e-3f);
  EXPECT_EQ(diner.skeleton()->FindSlot("mouth")->attachment, "closed");
  EXPECT_EQ(diner.state()->GetCurrent(0)->animationName, "5咀嚼循环");
  EXPECT_TRUE(diner.state()->GetCurrent(0)->loop);
}

// Follows trackTime through four changes: 6 steps at 4x add 0.4, a stopped game adds nothing, 6
// steps at normal speed add 0.1, and a disabled component adds nothing. The total of 0.5 stays
// inside the one-second clap.
TEST(SkeletonAnimation, AdvancesInScaledTimeTimesItsOwnSpeed) {
  TestWorld world;
  SkeletonAnimation& diner = MakeDiner(world, {.animation = "1合掌", .timeScale = 4.0f});
  world.Step(6);  // 0.1 s at 4x
  EXPECT_NEAR(diner.state()->GetCurrent(0)->trackTime, 0.4, 1e-4);
  Time::SetTimeScale(0.0f);
  world.Step(60);
  EXPECT_NEAR(diner.state()->GetCurrent(0)->trackTime, 0.4, 1e-4) << "paused game, still skeleton";
  // The global scale has to come back first, or the component's own speed would multiply a frame
  // time of 0.
  Time::SetTimeScale(1.0f);
  diner.SetTimeScale(1.0f);
  world.Step(6);
  EXPECT_NEAR(diner.state()->GetCurrent(0)->trackTime, 0.5, 1e-4);
  diner.SetEnabled(false);
  world.Step(6);
  EXPECT_NEAR(diner.state()->GetCurrent(0)->trackTime, 0.5, 1e-4) << "a disabled skeleton doesn't advance";
  EXPECT_TRUE(diner.quads().empty()) << "nor draw";
}

TEST(SkeletonAnimation, DrawsItsAttachmentsInSlotOrderInWorldSpace) {
  TestWorld world;
  SkeletonAnimation& diner = MakeDiner(world, {.sortingLayer = "Player", .sortingOrder = 3});
  world.Step(1);
  std::vector<std::string> regions;
  for (const auto& q : diner.quads()) regions.push_back(q.region);
  // "hand" shows nothing in the setup pose.
  EXPECT_EQ(regions, (std::vector<std::string>{"diner/body", "diner/face", "diner/mouth_closed", "eye"}));
  // Corner 0 is the bottom left and corner 2 the top right. The picture spans (-1, 0) to (1, 2) in
  // the skeleton; halved and moved by 10 that is (9.5, 0) to (10.5, 1).
  const SkeletonQuad& body = *QuadOf(diner, "body");
  // A 2 x 2 picture on a bone 1 up, drawn at half size at (10, 0).
  EXPECT_EQ(body.corners[0], (Vector2{9.5f, 0.0f}));
  EXPECT_EQ(body.corners[2], (Vector2{10.5f, 1.0f}));
  EXPECT_EQ(body.sortingLayer, "Player");
  EXPECT_EQ(body.sortingOrder, 3);
  EXPECT_FLOAT_EQ(QuadOf(diner, "eye")->color.a, 0.5f);

  // Turning the object turns the drawing.
  diner.transform().SetLocalRotation(90.0f);
  // The bottom-left corner lies at (-0.5, 0) from the object; a quarter turn takes that to (0,
  // -0.5), hence (10, -0.5).
  world.Step(1);
  EXPECT_NEAR(QuadOf(diner, "body")->corners[0].x, 10.0f, 1e-5f);
  EXPECT_NEAR(QuadOf(diner, "body")->corners[0].y, -0.5f, 1e-5f);
}

TEST(SkeletonAnimation, ASkinSwitchPutsTheSlotsBackToTheSetupPoseAndFallsBackToDefault) {
  TestWorld world;
  SkeletonAnimation& diner = MakeDiner(world);
  // No animation plays here, so nothing keys the slots and these hand-made changes hold until
  // SetSkin resets them.
  diner.skeleton()->FindSlot("mouth")->attachment = "open";
  // An empty attachment name hides the slot: it gets no quad at all, so QuadOf returns null.
  diner.skeleton()->FindSlot("eye")->attachment = "";
  world.Step(1);
  EXPECT_EQ(QuadOf(diner, "mouth")->region, "diner/mouth_open");
  EXPECT_EQ(QuadOf(diner, "eye"), nullptr);

  ASSERT_TRUE(diner.SetSkin("表情/1轻松微笑"));
  world.Step(1);
  EXPECT_EQ(diner.skeleton()->skinName(), "表情/1轻松微笑");
  EXPECT_EQ(QuadOf(diner, "face")->region, "diner/face_smile");
  EXPECT_EQ(QuadOf(diner, "mouth")->region, "diner/mouth_closed")
      << "back to the setup attachment, from default";
  ASSERT_NE(QuadOf(diner, "eye"), nullptr) << "the hidden eye shows again";

  // The smile skin has its own "open" mouth but no "closed" one, so this picture comes from the
  // skin while the earlier one came from the default skin.
  diner.skeleton()->FindSlot("mouth")->attachment = "open";
  world.Step(1);
  EXPECT_EQ(QuadOf(diner, "mouth")->region, "diner/mouth_smile_open") << "the skin's own picture wins";

  EXPECT_FALSE(diner.SetSkin("表情/9不存在"));
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "has no skin named '表情/9不存在'"));
  EXPECT_EQ(diner.skeleton()->skinName(), "表情/1轻松微笑");
  EXPECT_EQ(diner.skeleton()->FindSlot("mouth")->attachment, "open") << "a bad name resets nothing";
}

TEST(SkeletonAnimation, AConstraintMovesBonesAfterThePoseEachFrame) {
  TestWorld world;
  SkeletonAnimation& diner = MakeDiner(world, {.animation = "5咀嚼循环", .loop = true});
  const Vector2 target{12.0f, 2.0f};
  // The constraint sits on a child object and still has to find the skeleton of the object above
  // it.
  auto& follow = world.scene().FindRoot("Diner")->CreateChild("Eyes").AddComponent<FollowPoint>(
      std::vector<std::string>{"eye"}, target, 6.0f);
  ASSERT_EQ(follow.skeletonAnimation(), &diner);
  Skeleton::Bone& eye = *diner.skeleton()->FindBone("eye");
  // Read before any step, so this is the setup pose.
  Vector2 start = diner.BoneWorldPosition(eye);
  EXPECT_NEAR(start.x, 10.25f, 1e-4f);  // (0.5, 3.2) at half size from (10, 0)
  EXPECT_NEAR(start.y, 1.6f, 1e-4f);

  world.Step(1);
  // The first frame's chewing already turned the head a little; the eye then moved 6 * 0.5 / 60
  // toward the target from where the pose put it. It can't be further from the start than that
  // plus the head's turn, and it is closer to the target.
  Vector2 afterOne = diner.BoneWorldPosition(eye);
  // The step is 0.05; asking for only 0.04 leaves 0.01 for what the head's turn may take away.
  EXPECT_LT((target - afterOne).Length(), (target - start).Length() - 0.04f);

  // The eye starts about 1.8 units away and covers 0.05 a frame, some 36 frames, so 120 leave
  // ample time to arrive.
  world.Step(120);
  Vector2 settled = diner.BoneWorldPosition(eye);
  EXPECT_NEAR(settled.x, target.x, 1e-4f) << "it lands on the point and stays there while the head chews";
  EXPECT_NEAR(settled.y, target.y, 1e-4f);
  Vector2 drawn = Centre(*QuadOf(diner, "eye"));
  EXPECT_NEAR(drawn.x, target.x, 1e-4f) << "the drawing shows the moved bone";
  EXPECT_NEAR(drawn.y, target.y, 1e-4f);

  Time::SetTimeScale(0.0f);
  follow.target = {0.0f, 0.0f};
  world.Step(30);
  EXPECT_NEAR(diner.BoneWorldPosition(eye).x, target.x, 1e-4f) << "no frame time, no movement";

  Time::SetTimeScale(1.0f);
  follow.SetEnabled(false);
  // These are the eye's coordinates relative to the head. They must stay exactly equal once the
  // constraint is off, while the world position changes with the head.
  float x = eye.x;
  float y = eye.y;
  world.Step(30);
  EXPECT_EQ(eye.x, x) << "disabled, it leaves the eye where it put it on the head";
  EXPECT_EQ(eye.y, y);
  EXPECT_GT((diner.BoneWorldPosition(eye) - target).Length(), 0.01f)
      << "and the chewing head carries it along";
}

// A failed load leaves a component that can still be called: the setters return false, and
// stepping the world yields no quads. The error is logged by the load itself, before the first
// step.
TEST(SkeletonAnimation, ABadSkeletonFileIsReportedAndPlaysNothing) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) {
    s.CreateRoot("Broken").AddComponent<SkeletonAnimation>(
        SkeletonAnimationDef{.dataPath = "/nonexistent.json"});
  });
  auto& broken = *world.scene().FindRoot("Broken")->GetComponent<SkeletonAnimation>();
  EXPECT_TRUE(world.LogContains(LogLevel::Error, "/nonexistent.json: the skeleton file couldn't be opened"));
  EXPECT_FALSE(broken.valid());
  EXPECT_FALSE(broken.SetAnimation("1合掌", true));
  EXPECT_FALSE(broken.SetSkin("default"));
  world.Step(5);
  EXPECT_TRUE(broken.quads().empty());
}
