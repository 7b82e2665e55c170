/*
 * Builds small scenes in a TestWorld, runs frames through it, and then asks Physics2D and
 * LayerMask what they see. The first test defines its layers before the scene is made, because
 * colliders take a layer as a number while queries take a mask of bits. The query tests compare
 * whole lists of names, so the order of the answers counts as much as their content. The
 * ignore-pair test and the bowl tests let bodies move instead, and judge by where they end up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Static by default, so stepping the world leaves a grain where it was put and the expected query
// results stay valid. The returned reference lets a caller reorder the object or change its body
// afterwards.
GameObject& Grain(Scene& s, const std::string& name, Vector2 at, int layer,
                  BodyType type = BodyType::Static) {
  GameObject& g = s.CreateRoot(name);
  g.transform().SetLocalPosition(at);
  g.AddComponent<Rigidbody2D>(RigidbodyDef{.type = type});
  g.AddComponent<CircleCollider2D>(CircleColliderDef{.radius = 0.03f, .collider = {.layer = layer}});
  return g;
}

// Keeps the order of the query's answer, so comparing with a Names_ list also fails when the right
// colliders come back in the wrong order.
std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
  std::vector<std::string> out;
  for (const Collider2D* c : found) out.push_back(c->gameObject().name);
  return out;
}

using Names_ = std::vector<std::string>;

}  // namespace

TEST(Physics2D, OverlapBoxAllSeesOnlyTheAskedLayersInTheOrderTheCollidersWereMade) {
  int rice = LayerMask::Define("rice");
  int dish = LayerMask::Define("dish");
  ASSERT_GT(rice, 0);
  ASSERT_GT(dish, 0);
  ASSERT_NE(rice, dish);
  EXPECT_EQ(LayerMask::Define("rice"), rice) << "defining a name again gives the same layer";
  // Layer n is bit n of a mask. Default is layer 0, so its bit is 1u in the combined mask below.
  EXPECT_EQ(LayerMask::GetMask("rice"), 1u << rice);
  EXPECT_EQ(LayerMask::GetMask({"rice", "Default"}), (1u << rice) | 1u);

  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    // Made in an order that is neither left to right nor the order of the tree.
    Grain(s, "r3", {0.4f, 0.1f}, rice);
    Grain(s, "d1", {0.0f, 0.0f}, dish);
    Grain(s, "r1", {-0.4f, -0.1f}, rice);
    Grain(s, "outside", {2.0f, 0.0f}, rice);
    // Moved to the front of the tree after it was made, yet the lists below still expect r2 after
    // r1. An answer in tree order would fail here.
    Grain(s, "r2", {0.0f, 0.2f}, rice).SetSiblingIndex(0);
    Grain(s, "default", {0.1f, -0.1f}, 0);
    // The one dynamic body, without gravity so that the step does not shift it. It shows that
    // moving bodies are listed along with the static ones.
    GameObject& falling = Grain(s, "r4", {0.25f, 0.3f}, rice, BodyType::Dynamic);
    falling.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
  });
  world.Step(1);

  // The size is the full width and height: a 1 x 1 box reaches 0.5 from its centre, so r1 at x =
  // -0.4 is in and the grain at x = 2 is out.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, LayerMask::GetMask("rice"))),
            (Names_{"r3", "r1", "r2", "r4"}));
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, LayerMask::GetMask("dish"))),
            (Names_{"d1"}));
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f)),
            (Names_{"r3", "d1", "r1", "r2", "default", "r4"}));
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, 0u).empty());
  // A box without width finds nothing, even though d1 and r2 lie right on its line x = 0.
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {0.0f, 1.0f}, 0.0f).empty());

  // A box turned by 45 degrees reaches further along its diagonals and less into its old corners.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {0.7f, 0.7f}, 45.0f, LayerMask::GetMask("rice"))),
            (Names_{"r3", "r1", "r2"}));
  // Unturned, the half width is 0.35, and r3 at x = 0.4 with radius 0.03 begins at 0.37, just
  // outside. Turned, the corners lie 0.495 out along the axes. There r3 has |x| + |y| = 0.5 and is
  // about 0.004 from the side, within its radius, while r4 has 0.55 and is about 0.039 away, out
  // of reach.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {0.7f, 0.7f}, 0.0f, LayerMask::GetMask("rice"))),
            (Names_{"r2", "r4"}));

  // A grain moved by code is found where it is now, without waiting for a step.
  world.scene().FindRoot("outside")->transform().SetPosition({0.3f, -0.3f});
  // The moved grain keeps its place from creation, between r1 and r2.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, LayerMask::GetMask("rice"))),
            (Names_{"r3", "r1", "outside", "r2", "r4"}));

  // Hidden and destroyed grains are gone from the answers.
  world.scene().FindRoot("r1")->SetActive(false);
  Destroy(*world.scene().FindRoot("r3"));
  world.Step(1);
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, LayerMask::GetMask("rice"))),
            (Names_{"outside", "r2", "r4"}));
}

TEST(Physics2D, UnknownLayerNamesAreReportedAndMatchNothing) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) { Grain(s, "g", {0.0f, 0.0f}, 0); });
  EXPECT_EQ(LayerMask::GetMask("no such layer"), 0u);
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "there is no physics layer named 'no such layer'"));
  // -1 tells an unknown name apart from layer 0, which is a real layer.
  EXPECT_EQ(LayerMask::NameToLayer("no such layer"), -1);
  EXPECT_EQ(LayerMask::LayerToName(0), "Default");

  auto& collider = *world.scene().FindRoot("g")->GetComponent<CircleCollider2D>();
  // A refused layer, by name or by number, leaves the collider on the one it had.
  EXPECT_FALSE(collider.SetLayer("no such layer"));
  EXPECT_EQ(collider.layer(), 0);
  collider.SetLayer(40);
  EXPECT_EQ(collider.layer(), 0);
  EXPECT_TRUE(world.LogContains(LogLevel::Error, "can't be on physics layer 40"));
}

TEST(Physics2D, IgnoredLayerPairsPassThroughEachOther) {
  int ghosts = LayerMask::Define("ghost");
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& floor = s.CreateRoot("Floor");
    // The floor fills y from -1 to 0, so a ghost whose centre is below -1 has gone all the way
    // through.
    floor.transform().SetLocalPosition({0.0f, -0.5f});
    floor.AddComponent<BoxCollider2D>(BoxColliderDef{.size = {10.0f, 1.0f}});
    GameObject& ghost = s.CreateRoot("Ghost");
    ghost.transform().SetLocalPosition({0.0f, 1.0f});
    ghost.AddComponent<Rigidbody2D>();
    ghost.AddComponent<CircleCollider2D>(CircleColliderDef{.collider = {.layer = ghosts}});
  });
  // Set as (0, ghosts) and read back as (ghosts, 0): a pair has no order. It is also set after the
  // colliders were made, so it has to reach existing ones.
  Physics2D::IgnoreLayerCollision(0, ghosts);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ghosts, 0));
  world.StepSeconds(1.0);
  EXPECT_LT(world.scene().FindRoot("Ghost")->transform().position().y, -1.0f);
  // Queries still find it.
  EXPECT_EQ(
      Physics2D::OverlapCircleAll(world.scene().FindRoot("Ghost")->transform().position().xy(), 0.1f).size(),
      1u);
}

// A bowl 2 wide and 1 deep made of one edge chain, and grains poured into it one per frame.
struct PourCase {
  const char* name;
  bool clockwise;  // wound so that its inside is the colliding side
  bool twoSided;
  bool staysInside;
};
// GoogleTest finds this overload by argument lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const PourCase& c, std::ostream* os) { *os << c.name; }

class PouredGrains : public ::testing::TestWithParam<PourCase> {};

TEST_P(PouredGrains, SettleInABowlWoundTheRightWayAndFallThroughOneWoundTheWrongWay) {
  const PourCase& c = GetParam();
  constexpr int kGrains = 150;
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    // Runs down the right side, left along the bottom and up the left side, which is clockwise.
    // Reversing the points keeps the shape and swaps the colliding side.
    std::vector<Vector2> rim{{1.0f, 1.0f}, {0.8f, 0.0f}, {-0.8f, 0.0f}, {-1.0f, 1.0f}};
    if (!c.clockwise) std::reverse(rim.begin(), rim.end());
    s.CreateRoot("Bowl").AddComponent<EdgeCollider2D>(EdgeColliderDef{.points = rim, .twoSided = c.twoSided});
    s.CreateRoot("Grains");
  });
  GameObject& grains = *world.scene().FindRoot("Grains");
  // 37 and 101 share no factor, so the first 101 grains get different spots between -0.3 and 0.3.
  // For i = 1 that is -0.3 + 0.6 * 0.37 = -0.078, and for i = 3, where 111 % 101 = 10, it is
  // -0.24.
  for (int i = 0; i < kGrains; ++i) {
    GameObject& g = grains.CreateChild("Grain");
    // Dropped across the middle of the bowl at spots that never repeat exactly, like a spawner
    // that jitters its drops.
    g.transform().SetPosition({-0.3f + 0.6f * static_cast<float>((i * 37) % 101) / 100.0f, 1.5f});
    g.AddComponent<Rigidbody2D>();
    g.AddComponent<CircleCollider2D>(CircleColliderDef{.radius = 0.03f});
    // One step per grain lets it start falling before the next is dropped. Without it the whole
    // batch would start overlapped in a narrow row.
    world.Step(1);
  }
  world.StepSeconds(6.0);
  int inside = 0;
  int awake = 0;
  for (const auto& g : grains.children()) {
    Vector3 p = g->transform().position();
    // A plain box around the bowl that ignores the slope of its sides. The small margin below y =
    // 0 allows for grains pressed slightly into the bottom.
    if (p.y > -0.01f && p.y < 1.0f && p.x > -1.0f && p.x < 1.0f) ++inside;
    if (g->GetComponent<Rigidbody2D>()->IsAwake()) ++awake;
  }
  // Sleep is checked just for the bowls that hold. Grains that fall through have nothing below
  // them to come to rest on.
  if (c.staysInside) {
    EXPECT_EQ(inside, kGrains) << c.name;
    EXPECT_EQ(awake, 0) << c.name << ": a settled pile falls asleep";
  } else {
    EXPECT_EQ(inside, 0) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Bowls, PouredGrains,
                         ::testing::Values(PourCase{"clockwise", true, false, true},
                                           PourCase{"counterclockwise", false, false, false},
                                           PourCase{"twosided", false, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });
