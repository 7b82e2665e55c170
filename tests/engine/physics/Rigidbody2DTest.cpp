/*
 * Drops bodies onto a floor and checks where they come to rest, when they sleep and what wakes
 * them. Most scenes come from BuildFloor and Ball, and tests find their objects again by root
 * name. The usual course is to build, run frames until things settle, change something through the
 * transform, the component or the engine, and then run on and compare. Resting heights allow a few
 * thousandths of error, while anything that must not move is compared exactly. The stepping tests
 * count how often physics runs instead of measuring positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A 20 x 1 floor whose top is at y = 0, and one body above it.
void BuildFloor(Scene& s, bool withStaticBody) {
  GameObject& floor = s.CreateRoot("Floor");
  floor.transform().SetLocalPosition({0.0f, -0.5f});
  // Without a rigidbody the collider still acts as a static shape. The rest cases try both forms
  // and expect the same resting height.
  if (withStaticBody) floor.AddComponent<Rigidbody2D>(RigidbodyDef{.type = BodyType::Static});
  floor.AddComponent<BoxCollider2D>(BoxColliderDef{.size = {20.0f, 1.0f}});
}

// The ball is dynamic unless def says otherwise. It is named "Ball" until the caller renames it
// through the returned reference, which matters because tests look objects up by name.
GameObject& Ball(Scene& s, Vector2 at, float radius = 0.5f, RigidbodyDef def = {}) {
  GameObject& ball = s.CreateRoot("Ball");
  ball.transform().SetLocalPosition(at);
  ball.AddComponent<Rigidbody2D>(def);
  ball.AddComponent<CircleCollider2D>(CircleColliderDef{.radius = radius});
  return ball;
}

// The name must belong to a root that has a Rigidbody2D, since neither lookup is checked before it
// is dereferenced. A child such as the Crate under Carrier has to be fetched through its parent.
Rigidbody2D& BodyOf(TestWorld& world, const std::string& name) {
  return *world.scene().FindRoot(name)->GetComponent<Rigidbody2D>();
}

// Gives the world of the scene that is current at the time of the call. The reference belongs to
// that scene, so fetch the world anew after loading another.
PhysicsWorld& WorldOf(TestWorld& world) {
  return *world.engine().GetModule<Physics2DModule>()->WorldOf(world.scene());
}

}  // namespace

// One way of building a body, with the height it should settle at. The floor's top is at y = 0, so
// restingY is the distance from the object's origin down to the bottom of its shape.
struct RestCase {
  const char* name;
  std::function<void(Scene&)> body;  // makes a root named "Body" above the floor
  bool floorHasRigidbody;
  float restingY;  // where the body's centre ends up
};
// Without this GoogleTest would dump the raw bytes of the struct, std::function included, in a
// failure message.
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class BodyComesToRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(BodyComesToRest, OnAStaticBoxAtTheHeightOfItsShape) {
  const RestCase& c = GetParam();
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    BuildFloor(s, c.floorHasRigidbody);
    c.body(s);
  });
  world.StepSeconds(4.0);
  Rigidbody2D& body = BodyOf(world, "Body");
  Vector3 p = world.scene().FindRoot("Body")->transform().position();
  // Box2D lets shapes sink into each other by a few thousandths (its slop, scaled down).
  EXPECT_NEAR(p.y, c.restingY, 0.006f) << c.name;
  // Nothing pushes these bodies sideways, so they must land straight below where they started.
  EXPECT_NEAR(p.x, 0.0f, 0.001f) << c.name;
  EXPECT_NEAR(body.velocity().y, 0.0f, 1e-3f) << c.name;
  EXPECT_FALSE(body.IsAwake()) << c.name << ": a body at rest falls asleep";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BodyComesToRest,
    ::testing::Values(RestCase{"ball",
                               [](Scene& s) {
                                 Ball(s, {0.0f, 3.0f}).name = "Body";
                               },
                               false, 0.5f},
                      RestCase{"ball on a static rigidbody",
                               [](Scene& s) {
                                 Ball(s, {0.0f, 3.0f}).name = "Body";
                               },
                               true, 0.5f},
                      RestCase{"grain",
                               [](Scene& s) {
                                 // A small shape is the harder case for the height check: the
                                 // 0.006 tolerance is a fifth of this radius, so sinking in
                                 // visibly would fail.
                                 Ball(s, {0.0f, 1.0f}, 0.03f).name = "Body";
                               },
                               false, 0.03f},
                      RestCase{"ball scaled by 2",
                               [](Scene& s) {
                                 GameObject& b = Ball(s, {0.0f, 3.0f});
                                 b.name = "Body";
                                 // The scale is set after the collider was added, so the shape has
                                 // to follow the transform: radius 0.5 times 2 rests at 1.0.
                                 b.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
                               },
                               false, 1.0f},
                      RestCase{"crate",
                               [](Scene& s) {
                                 GameObject& b = s.CreateRoot("Body");
                                 b.transform().SetLocalPosition({0.0f, 2.0f});
                                 b.AddComponent<Rigidbody2D>();
                                 b.AddComponent<BoxCollider2D>(BoxColliderDef{.size = {1.0f, 0.6f}});
                               },
                               false, 0.3f},
                      RestCase{"crate with its collider added before its rigidbody",
                               [](Scene& s) {
                                 GameObject& b = s.CreateRoot("Body");
                                 b.transform().SetLocalPosition({0.0f, 2.0f});
                                 // Here the collider exists before there is a body to attach to.
                                 // The rigidbody added next has to take it over, or the crate
                                 // would hang in the air as a static shape.
                                 b.AddComponent<BoxCollider2D>(BoxColliderDef{.size = {1.0f, 0.6f}});
                                 b.AddComponent<Rigidbody2D>();
                               },
                               false, 0.3f},
                      RestCase{"ball with an offset collider",
                               [](Scene& s) {
                                 GameObject& b = s.CreateRoot("Body");
                                 b.transform().SetLocalPosition({0.0f, 2.0f});
                                 // The circle hangs 0.5 below the origin and has radius 0.25, so
                                 // the origin rests at 0.75. Rotation is locked because rolling
                                 // would carry the origin around the circle and change that
                                 // height.
                                 b.AddComponent<Rigidbody2D>(RigidbodyDef{.fixedRotation = true});
                                 b.AddComponent<CircleCollider2D>(CircleColliderDef{
                                     .radius = 0.25f, .collider = {.offset = {0.0f, -0.5f}}});
                               },
                               false, 0.75f}),
    [](const auto& param) {
      // GoogleTest test names may hold letters, digits and underscores, so "ball scaled by 2"
      // becomes "ball_scaled_by_2".
      std::string n = param.param.name;
      for (char& ch : n) {
        if (ch == ' ') ch = '_';
      }
      return n;
    });

TEST(Rigidbody2D, MadeStaticWhileFallingStaysExactlyWhereItWasAndStillCarriesOthers) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) {
    BuildFloor(s, false);
    Ball(s, {0.0f, 6.0f}).name = "Frozen";
  });
  world.Step(20);
  Rigidbody2D& frozen = BodyOf(world, "Frozen");
  // The ball must really be moving here, otherwise freezing it would prove nothing.
  ASSERT_LT(frozen.velocity().y, -1.0f);
  Vector3 before = frozen.transform().position();

  frozen.SetBodyType(BodyType::Static);
  // Placed at the same x as the frozen ball, so it balances on top instead of rolling off. With
  // two radii of 0.5 its centre ends up 1.0 above the frozen one.
  Ball(world.scene(), {0.0f, 5.5f}).name = "Dropped";
  world.StepSeconds(3.0);

  // An exact comparison: changing the body type, and three seconds with another ball resting on
  // it, must not shift the position by even a rounding error.
  EXPECT_EQ(frozen.transform().position(), before);
  EXPECT_EQ(frozen.velocity(), (Vector2{0.0f, 0.0f}));
  EXPECT_FALSE(frozen.IsAwake());
  // The ball dropped on it lies on top of it, not on the floor.
  EXPECT_NEAR(BodyOf(world, "Dropped").transform().position().y, before.y + 1.0f, 0.006f);

  frozen.SetBodyType(BodyType::Dynamic);
  world.StepSeconds(3.0);
  EXPECT_NEAR(frozen.transform().position().y, 0.5f, 0.006f) << "made dynamic again, it falls to the floor";
}

// The expected count is frames * frameSeconds * timeScale divided by a fixed step of 1/60 s,
// unless a frame is so long that the cap applies.
struct StepCase {
  float timeScale;
  double frameSeconds;
  int frames;
  std::uint64_t expectedSteps;
};
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "timeScale " << c.timeScale << ", frames of " << c.frameSeconds << " s";
}

class FixedStepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepping, TakesOneStepPerFixedStepOfScaledTime) {
  const StepCase& c = GetParam();
  TestWorld world(1, c.frameSeconds);
  // With no floor in the scene the ball keeps falling, so the world does not come to rest during
  // the count.
  world.LoadScene("S", [](Scene& s) { Ball(s, {0.0f, 10.0f}); });
  Time::SetTimeScale(c.timeScale);
  auto& physics = *world.engine().GetModule<Physics2DModule>();
  world.Step(c.frames);
  EXPECT_EQ(physics.stepCount(), c.expectedSteps);
}

// At half speed, 120 frames of 1/60 s make one second of scaled time, which is 60 steps. The last
// case has three frames of a full second, which would be 180 steps, but the cap allows 4 per frame
// and so 12.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepping,
                         ::testing::Values(StepCase{1.0f, 1.0 / 60.0, 120, 120},  // one per frame
                                           StepCase{0.5f, 1.0 / 60.0, 120, 60},   // every other frame
                                           StepCase{2.0f, 1.0 / 60.0, 30, 60},    // two per frame
                                           StepCase{0.0f, 1.0 / 60.0, 120, 0},    // paused
                                           StepCase{1.0f, 1.0 / 30.0, 30, 60},    // slow machine
                                           StepCase{1.0f, 1.0, 3, 12}));          // stalls: capped

TEST(Rigidbody2D, NothingMovesWhileTheTimeScaleIsZero) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) {
    BuildFloor(s, false);
    // Given both a push and a spin, so that position, rotation and velocity would each show a
    // change if a step slipped through.
    Ball(s, {0.0f, 5.0f}, 0.5f, RigidbodyDef{.velocity = {2.0f, 0.0f}, .angularVelocity = 90.0f});
  });
  world.Step(10);
  GameObject& ball = *world.scene().FindRoot("Ball");
  // Copies taken in mid-motion. The checks below are exact, since a paused world should leave the
  // numbers untouched rather than nearly so.
  Vector3 p = ball.transform().position();
  float r = ball.transform().rotation();
  Vector2 v = ball.GetComponent<Rigidbody2D>()->velocity();

  Time::SetTimeScale(0.0f);
  world.Step(60);
  EXPECT_EQ(ball.transform().position(), p);
  EXPECT_EQ(ball.transform().rotation(), r);
  EXPECT_EQ(ball.GetComponent<Rigidbody2D>()->velocity(), v);

  Time::SetTimeScale(1.0f);
  world.Step(1);
  EXPECT_NE(ball.transform().position(), p) << "and it moves on when time runs again";
}

TEST(Rigidbody2D, ATransformMovedByCodeMovesItsBody) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) {
    BuildFloor(s, false);
    Ball(s, {0.0f, 0.5f});
    GameObject& parent = s.CreateRoot("Carrier");
    parent.transform().SetLocalPosition({5.0f, 0.0f});
    GameObject& child = parent.CreateChild("Crate");
    child.transform().SetLocalPosition({0.0f, 2.0f});
    // Kinematic, so gravity leaves it alone and its place depends on its parent. It starts at (5,
    // 0) + (0, 2) = (5, 2), and later the carrier at (7, 1) puts it at (7, 3).
    child.AddComponent<Rigidbody2D>(RigidbodyDef{.type = BodyType::Kinematic});
    child.AddComponent<BoxCollider2D>();
  });
  world.StepSeconds(2.0);
  Rigidbody2D& ball = BodyOf(world, "Ball");
  // The teleport below has to wake the ball, which can be shown only if it is asleep first.
  ASSERT_FALSE(ball.IsAwake());

  // Teleported by code while asleep: the body goes there, wakes up and falls from there.
  ball.transform().SetPosition({-4.0f, 3.0f});
  EXPECT_EQ(ball.position(), (Vector2{-4.0f, 3.0f})) << "a query-side read sees the move at once";
  world.Step(1);
  EXPECT_NEAR(ball.transform().position().x, -4.0f, 1e-4f);
  EXPECT_LT(ball.transform().position().y, 3.0f);
  // Having dropped less than 0.1 in one frame, the ball started from the new place and without any
  // great speed.
  EXPECT_GT(ball.transform().position().y, 2.9f);
  world.StepSeconds(3.0);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.006f);

  // Moving a parent carries the body of its child along.
  GameObject& carrier = *world.scene().FindRoot("Carrier");
  carrier.transform().SetLocalPosition({7.0f, 1.0f});
  world.Step(1);
  EXPECT_EQ(carrier.FindChild("Crate")->GetComponent<Rigidbody2D>()->position(), (Vector2{7.0f, 3.0f}));

  // Scaling an object scales its shapes: a ball grown to twice the size rests twice as high.
  ball.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  // The ball grows where it lies. With its centre at 0.5 and its radius now 1.0, it reaches 0.5
  // into the floor and has to be pushed out to y = 1.
  world.StepSeconds(3.0);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.006f);
}

TEST(Rigidbody2D, MovingTheFloorWakesWhatSleepsOnIt) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) {
    BuildFloor(s, false);
    Ball(s, {0.0f, 0.5f});
  });
  world.StepSeconds(2.0);
  ASSERT_FALSE(BodyOf(world, "Ball").IsAwake());
  // The floor drops by 2, so its top is at -2 and the ball should settle at -1.5. A ball left
  // asleep would hang at 0.5 with nothing under it.
  world.scene().FindRoot("Floor")->transform().SetLocalPosition({0.0f, -2.5f});
  world.StepSeconds(3.0);
  EXPECT_NEAR(BodyOf(world, "Ball").transform().position().y, -1.5f, 0.006f);
}

TEST(Rigidbody2D, DestroyedOrHiddenObjectsLeaveNoBody) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) {
    BuildFloor(s, false);
    Ball(s, {0.0f, 3.0f}).name = "A";
    Ball(s, {2.0f, 3.0f}).name = "B";
  });
  PhysicsWorld& physics = WorldOf(world);
  // The floor counts as a body although it has no Rigidbody2D: floor, A and B make three.
  EXPECT_EQ(physics.bodyCount(), 3);

  Destroy(*world.scene().FindRoot("A"));
  world.Step(1);
  EXPECT_EQ(physics.bodyCount(), 2);

  GameObject& b = *world.scene().FindRoot("B");
  // Lets B pick up speed first, so that the velocity kept while hidden is not simply zero.
  world.Step(10);
  b.SetActive(false);
  // Read without a step in between: hiding removes the body at once, and showing it again brings
  // it back just as directly.
  EXPECT_EQ(physics.bodyCount(), 1);
  Vector3 hiddenAt = b.transform().position();
  Vector2 hiddenVelocity = b.GetComponent<Rigidbody2D>()->velocity();
  world.Step(30);
  EXPECT_EQ(b.transform().position(), hiddenAt);
  b.SetActive(true);
  EXPECT_EQ(physics.bodyCount(), 2);
  EXPECT_EQ(b.GetComponent<Rigidbody2D>()->velocity(), hiddenVelocity)
      << "shown again, it moves on as it was";

  // Without its rigidbody the collider stays behind as a static shape.
  Destroy(*b.GetComponent<Rigidbody2D>());
  world.Step(1);
  // The count stays at two because B's collider now has a static body of its own in place of the
  // one it shared with the rigidbody.
  EXPECT_EQ(physics.bodyCount(), 2);
  Vector3 staticAt = b.transform().position();
  EXPECT_EQ(b.GetComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);
  EXPECT_TRUE(b.GetComponent<CircleCollider2D>()->simulated());
  world.Step(30);
  EXPECT_EQ(b.transform().position(), staticAt);

  // This replaces the scene that physics and b came from, so the checks below ask the module for
  // its worlds. Finding exactly one shows that the old scene's world went with it.
  world.LoadScene("Other", [](Scene&) {});
  auto& module = *world.engine().GetModule<Physics2DModule>();
  ASSERT_EQ(module.worlds().size(), 1u);
  EXPECT_EQ(module.worlds().front()->bodyCount(), 0) << "the new scene's world starts empty";
}

TEST(Rigidbody2D, ABodyKeptAcrossSceneLoadsGoesOnFalling) {
  TestWorld world;
  // High up and with no floor, so the ball is still falling through both scenes.
  world.LoadScene("A", [](Scene& s) { Ball(s, {0.0f, 50.0f}).name = "Kept"; });
  world.Step(10);
  GameObject& kept = *world.scene().FindRoot("Kept");
  DontDestroyOnLoad(kept);
  // Scene B has to be registered before it can be loaded by name on the next line.
  world.AddScene("B", [](Scene&) {});
  world.engine().scenes().LoadScene("B");
  world.Step(1);  // the load happens at the end of this frame
  float y = kept.transform().position().y;
  float vy = kept.GetComponent<Rigidbody2D>()->velocity().y;
  // The speed gained in scene A must survive the move. A body started afresh would have had hardly
  // any time to reach it.
  EXPECT_LT(vy, -1.0f);
  world.Step(10);
  // Already falling faster than 1 unit per second, the ball must cover more than 10 * 1/60 * 1, or
  // about 0.167, in ten frames.
  EXPECT_LT(kept.transform().position().y, y - 10.0f * (1.0f / 60.0f) * 1.0f);
  EXPECT_LT(kept.GetComponent<Rigidbody2D>()->velocity().y, vy);
}

// A ball asleep on a static shelf 4 units above a floor. While nothing changes the world its
// steps are skipped; each change here must still reach the ball, which drops to the floor.
struct QuietWorldChange {
  // Also becomes part of the test's name, so it may hold letters, digits and underscores but no
  // spaces.
  const char* name;
  std::function<void(TestWorld&)> change;
};
void PrintTo(const QuietWorldChange& c, std::ostream* os) { *os << c.name; }

class QuietWorld : public ::testing::TestWithParam<QuietWorldChange> {};

TEST_P(QuietWorld, SkipsItsStepsUntilAChangeReachesTheSleepingBall) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) {
    BuildFloor(s, false);
    GameObject& shelf = s.CreateRoot("Shelf");
    // With its centre at 3.5 and a height of 1, the shelf's top is at 4.0, so the ball of radius
    // 0.5 starts out touching it at 4.5.
    shelf.transform().SetLocalPosition({0.0f, 3.5f});
    shelf.AddComponent<BoxCollider2D>(BoxColliderDef{.size = {2.0f, 1.0f}});
    Ball(s, {0.0f, 4.5f});
  });
  world.StepSeconds(2.0);
  Rigidbody2D& ball = BodyOf(world, "Ball");
  ASSERT_FALSE(ball.IsAwake());
  PhysicsWorld& physics = WorldOf(world);
  // Kept as a number, to be compared with the same world's counter after the quiet second and
  // again after the change.
  const std::uint64_t taken = physics.stepsTaken();
  const Vector2 resting = ball.position();
  world.Step(60);
  EXPECT_EQ(physics.stepsTaken(), taken) << "nothing awake and nothing changed: no step";
  // At least 60 rather than exactly 60, because the world may have begun skipping steps before the
  // ball was looked at.
  EXPECT_GE(physics.stepsSkipped(), 60u);
  EXPECT_EQ(ball.position(), resting);

  GetParam().change(world);
  world.StepSeconds(3.0);
  EXPECT_GT(physics.stepsTaken(), taken);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.006f) << "the ball lies on the floor";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, QuietWorld,
    ::testing::Values(
        QuietWorldChange{"ShelfDestroyed", [](TestWorld& w) { Destroy(*w.scene().FindRoot("Shelf")); }},
        QuietWorldChange{"ShelfMovedAside",
                         [](TestWorld& w) {
                           // The shelf is 2 wide and now covers x from 5 to 7, well clear of the
                           // ball at 0.
                           w.scene().FindRoot("Shelf")->transform().SetLocalPosition({6.0f, 3.5f});
                         }},
        QuietWorldChange{"ShelfHidden", [](TestWorld& w) { w.scene().FindRoot("Shelf")->SetActive(false); }},
        QuietWorldChange{"ShelfColliderDisabled",
                         [](TestWorld& w) {
                           w.scene().FindRoot("Shelf")->GetComponent<BoxCollider2D>()->SetEnabled(false);
                         }},
        QuietWorldChange{
            "ShelfShapeMovedAside",
            [](TestWorld& w) {
              // The object stays and its shape alone moves, to x from 4 to 6. The world has to
              // notice a change that the transform does not show.
              w.scene().FindRoot("Shelf")->GetComponent<BoxCollider2D>()->SetOffset({5.0f, 0.0f});
            }},
        QuietWorldChange{"ShelfOnALayerTheBallIgnores",
                         [](TestWorld& w) {
                           // The ball is on layer 0, and so is the floor, which still catches it
                           // once the shelf on layer 9 is ignored.
                           w.scene().FindRoot("Shelf")->GetComponent<BoxCollider2D>()->SetLayer(9);
                           w.engine().GetModule<Physics2DModule>()->IgnoreLayerCollision(0, 9, true);
                         }},
        QuietWorldChange{"BallPushedOffTheEdge",
                         [](TestWorld& w) {
                           // The shelf ends at x = 1, so the ball soon leaves it and falls to the
                           // floor, which reaches to x = 10.
                           BodyOf(w, "Ball").SetVelocity({3.0f, 0.0f});
                         }},
        QuietWorldChange{"BallMadeStaticThenDynamicOffTheShelf",
                         [](TestWorld& w) {
                           Rigidbody2D& ball = BodyOf(w, "Ball");
                           // Moved while static, the ball is beyond the shelf's edge when it turns
                           // dynamic again, and it must then fall instead of staying asleep.
                           ball.SetBodyType(BodyType::Static);
                           ball.transform().SetLocalPosition({4.0f, 4.5f});
                           ball.SetBodyType(BodyType::Dynamic);
                         }}),
    [](const auto& change) { return std::string(change.param.name); });
