/*
 * Checks how 2D colliders build their shapes from outlines, scale and offset, and what happens
 * when a definition is unusable. The solid shapes are tested by physics: DropOnto lets a ball fall
 * on a collider, and its resting height tells which surface stopped it. Broken definitions run
 * through one parameterised test that expects a log message and a collider left out of the
 * simulation. The last test changes a box in place and asks point queries for the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Drops a small ball at `x` from y = 3 onto the collider made by `ground` and returns where it
// comes to rest.
Vector3 DropOnto(TestWorld& world, const std::function<void(GameObject&)>& ground, float x) {
  // Ground and ball start in a newly loaded scene, so each drop is independent of the one before.
  world.LoadScene("S", [&](Scene& s) {
    ground(s.CreateRoot("Ground"));
    GameObject& ball = s.CreateRoot("Ball");
    ball.transform().SetLocalPosition({x, 3.0f});
    ball.AddComponent<Rigidbody2D>();
    // The centre of a resting ball is one radius above the surface, which is why the expected
    // heights are surface + 0.1.
    ball.AddComponent<CircleCollider2D>(CircleColliderDef{.radius = 0.1f});
  });
  // Three simulated seconds leave time to fall and come to rest.
  world.StepSeconds(3.0);
  return world.scene().FindRoot("Ball")->transform().position();
}

// An L lying on its back: a floor 4 wide and 0.5 high with a 1 x 1.5 block standing at its left.
const std::vector<Vector2> kLShape{{-2.0f, 0.0f}, {2.0f, 0.0f},  {2.0f, 0.5f},
                                   {-1.0f, 0.5f}, {-1.0f, 2.0f}, {-2.0f, 2.0f}};

}  // namespace

TEST(PolygonCollider2D, AConcaveOutlineCollidesWhereItsEdgesAreNotAcrossItsHull) {
  TestWorld world;
  auto lShape = [](GameObject& g) {
    g.AddComponent<PolygonCollider2D>(PolygonColliderDef{.points = kLShape});
  };
  // The floor's top is at 0.5, so the centre rests at 0.6. A convex hull would run from (2, 0.5)
  // to (-1, 2) and pass x = 1 at height 1.0, stopping the ball well above that.
  EXPECT_NEAR(DropOnto(world, lShape, 1.0f).y, 0.6f, 0.006f) << "lands in the notch";
  TestWorld again;
  // Over the block, whose top is at 2.0.
  EXPECT_NEAR(DropOnto(again, lShape, -1.5f).y, 2.1f, 0.006f) << "lands on the block";
}

TEST(PolygonCollider2D, EitherWindingAndMirroringGiveTheSameSolid) {
  // kLShape runs counter-clockwise, so reading it backwards gives the other winding.
  std::vector<Vector2> clockwise(kLShape.rbegin(), kLShape.rend());
  TestWorld world;
  EXPECT_NEAR(
      DropOnto(
          world,
          [&](GameObject& g) { g.AddComponent<PolygonCollider2D>(PolygonColliderDef{.points = clockwise}); },
          1.0f)
          .y,
      0.6f, 0.006f);
  TestWorld mirrored;
  EXPECT_NEAR(DropOnto(
                  mirrored,
                  [](GameObject& g) {
                    // Mirroring puts the block at x = 1 to 2 and the notch on the other side, and
                    // it also reverses the winding of the points.
                    g.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
                    g.AddComponent<PolygonCollider2D>(PolygonColliderDef{.points = kLShape});
                  },
                  -1.0f)
                  .y,
              0.6f, 0.006f)
      << "mirrored, the notch is on the left";
}

TEST(EdgeCollider2D, AMirroredChainKeepsItsSolidSide) {
  // Walking right to left, the right-hand side is up: balls land on it.
  std::vector<Vector2> floor{{2.0f, 0.0f}, {-2.0f, 0.0f}};
  TestWorld world;
  EXPECT_NEAR(DropOnto(
                  world,
                  [&](GameObject& g) {
                    // The mirrored points run from left to right, which by direction alone would
                    // turn the solid side down and let the ball through.
                    g.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
                    g.AddComponent<EdgeCollider2D>(EdgeColliderDef{.points = floor});
                  },
                  0.5f)
                  .y,
              0.1f, 0.006f);
}

// One row of the table below; `message` is a part of the expected log text, and `name` becomes the
// test's name, so it must be unique and made of letters, digits and underscores.
struct BadShape {
  const char* name;
  std::function<void(GameObject&)> add;
  const char* message;
};
// GoogleTest uses this to print the parameter by its name, since the std::function in it has no
// readable form.
void PrintTo(const BadShape& c, std::ostream* os) { *os << c.name; }

class InvalidColliders : public ::testing::TestWithParam<BadShape> {};

TEST_P(InvalidColliders, AreReportedAndLeftOutWithoutHarmingTheRest) {
  const BadShape& c = GetParam();
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& bad = s.CreateRoot("Bad");
    bad.AddComponent<Rigidbody2D>();
    c.add(bad);
    GameObject& good = s.CreateRoot("Good");
    // Placed well away from Bad, so that the point query at (5, 0) can only meet this box.
    good.transform().SetLocalPosition({5.0f, 0.0f});
    good.AddComponent<BoxCollider2D>();
  });
  world.Step(5);
  EXPECT_TRUE(world.LogContains(LogLevel::Error, c.message)) << c.name;
  EXPECT_TRUE(world.LogContains(LogLevel::Error, "on 'Bad'")) << c.name << ": the message names the object";
  // The component stays on its object and can still be found; it just takes no part in the
  // simulation.
  EXPECT_FALSE(world.scene().FindRoot("Bad")->GetComponent<Collider2D>()->simulated()) << c.name;
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.0f}),
            world.scene().FindRoot("Good")->GetComponent<Collider2D>());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, InvalidColliders,
    ::testing::Values(
        BadShape{"zero_radius",
                 [](GameObject& g) { g.AddComponent<CircleCollider2D>(CircleColliderDef{.radius = 0.0f}); },
                 "CircleCollider2D on 'Bad': the radius is too small"},
        BadShape{"flat_box",
                 [](GameObject& g) {
                   // One side of zero is enough to make the box unusable.
                   g.AddComponent<BoxCollider2D>(BoxColliderDef{.size = {1.0f, 0.0f}});
                 },
                 "BoxCollider2D on 'Bad': the size is too small"},
        BadShape{
            "two_points",
            [](GameObject& g) {
              g.AddComponent<PolygonCollider2D>(PolygonColliderDef{.points = {{0.0f, 0.0f}, {1.0f, 0.0f}}});
            },
            "needs at least 3 points"},
        BadShape{"collinear",
                 [](GameObject& g) {
                   // Has enough points to pass the count, but they lie on one line.
                   g.AddComponent<PolygonCollider2D>(
                       PolygonColliderDef{.points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}}});
                 },
                 "the polygon has no area"},
        BadShape{"bow_tie",
                 [](GameObject& g) {
                   // The first and third edges cross at (0.5, 0.5). With the first four points
                   // alone the signed area would cancel out to 0 and look like the case above; the
                   // fifth brings it to 0.25, so the crossing itself has to be detected.
                   g.AddComponent<PolygonCollider2D>(PolygonColliderDef{
                       .points = {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-0.5f, 0.5f}}});
                 },
                 "the outline crosses itself"},
        BadShape{"one_point_edge",
                 [](GameObject& g) {
                   g.AddComponent<EdgeCollider2D>(EdgeColliderDef{.points = {{0.0f, 0.0f}}});
                 },
                 "an edge needs at least 2 points"},
        BadShape{"repeated_point",
                 [](GameObject& g) {
                   // Points are counted from 0 in the message: 1 and 2 are the two at (1, 0).
                   g.AddComponent<EdgeCollider2D>(
                       EdgeColliderDef{.points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}}});
                 },
                 "points 1 and 2 are too close together"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Collider2D, ShapeChangesAtRunTimeTakeEffect) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) { s.CreateRoot("Box").AddComponent<BoxCollider2D>(); });
  auto& box = *world.scene().FindRoot("Box")->GetComponent<BoxCollider2D>();
  EXPECT_FALSE(box.OverlapPoint({0.9f, 0.0f}));
  // A width of 2 reaches from -1 to 1 and so takes in 0.9; the change shows at once, without a
  // step.
  box.SetSize({2.0f, 1.0f});
  EXPECT_TRUE(box.OverlapPoint({0.9f, 0.0f}));
  // The box now spans x = 4 to 6, which leaves 0.9 outside and 5.9 inside.
  box.SetOffset({5.0f, 0.0f});
  EXPECT_FALSE(box.OverlapPoint({0.9f, 0.0f}));
  EXPECT_TRUE(box.OverlapPoint({5.9f, 0.0f}));
  // A quarter turn carries the centre from (5, 0) to (0, 5), so the point at 5.9 moves from the x
  // axis to the y axis.
  box.transform().SetLocalRotation(90.0f);
  EXPECT_TRUE(box.OverlapPoint({0.0f, 5.9f})) << "the offset turns with the object";
}
