/*
 * Checks the stored rice piles against the bowl, the grain outlines and the level tables they are
 * used with. The first test is pure geometry: it rebuilds each grain as a Box2D polygon and
 * measures how far it presses into the bowl or its neighbours. The next two build the bowl in a
 * world, one freeing the frozen grains to see whether they hold, the other eating the top grain.
 * The last two cover pouring and the JSON form, including the reasons given for refused input.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "food/RiceLayout.h"
#include "food/Rice_Spanw_Machine.h"
#include "scenes/RiceBaker.h"
#include "scenes/RicePrefabs.h"
#include "session/GameTables.h"
#include "support/TestWorld.h"

using engine::Vector2;
using testing_support::TestWorld;

namespace {

// How far two resting grains may press into each other, and a grain into the bowl, world units.
constexpr float kOverlapTolerance = 0.02f;
// How far a grain may slip when the frozen pile is let loose for half a second: a third of a
// grain's thickness for the worst one (a pile rebuilt without its contact history may ease a
// grain on its flank, and the pile settles into its contacts by a pixel or so).
constexpr float kRestTolerance = 0.05f;
// At least half of the grains must stay under this tighter limit, so a pile that slumps as a whole
// fails even when no single grain goes far.
constexpr float kMedianRestTolerance = 0.02f;

// Places a grain's outline where the layout puts it: scaled, then turned by its rotation in
// degrees, then moved. At scale 1, rotation 90 and position (2, 1), the outline point (0.1, 0)
// lands on (2, 1.1).
b2PolygonShape GrainShape(const RiceLayout::Grain& g) {
  std::vector<Vector2> outline = scenes::GrainOutline(g.variant);
  float radians = g.rotation * b2_pi / 180.0f;
  float c = std::cos(radians);
  float s = std::sin(radians);
  std::vector<b2Vec2> points;
  for (Vector2 p : outline) {
    float x = p.x * g.scale;
    float y = p.y * g.scale;
    points.push_back({g.x + c * x - s * y, g.y + s * x + c * y});
  }
  b2PolygonShape shape;
  shape.Set(points.data(), static_cast<int32>(points.size()));
  // Box2D gives polygons a thin skin by default. Left on, it would be counted as overlap between
  // grains that merely touch.
  shape.m_radius = 0.0f;
  return shape;
}

// How deep two convex outlines press into each other (0 when apart).
float Penetration(const b2PolygonShape& a, const b2PolygonShape& b) {
  b2Manifold manifold;
  // Both shapes already hold bowl coordinates, so neither needs a transform of its own.
  b2Transform identity;
  identity.SetIdentity();
  b2CollidePolygons(&manifold, &a, identity, &b, identity);
  if (manifold.pointCount == 0) return 0.0f;
  b2WorldManifold world;
  world.Initialize(&manifold, identity, a.m_radius, identity, b.m_radius);
  float deepest = 0.0f;
  // Box2D reports overlap as a negative separation: -0.015 and -0.004 give a depth of 0.015.
  for (int i = 0; i < manifold.pointCount; ++i) deepest = std::max(deepest, -world.separations[i]);
  return deepest;
}

// The bowl's inside under x (the chain is a polyline from the right rim to the left).
float FloorAt(float x) {
  // Finds the first segment that spans x, whichever way it runs, and interpolates along it: from
  // (2, 1) to (1, 0), x = 1.5 gives t = 0.5 and a floor of 0.5. A vertical segment has no slope to
  // divide by, so its first point is taken.
  std::vector<Vector2> chain = scenes::BowlChain();
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    Vector2 a = chain[i];
    Vector2 b = chain[i + 1];
    if ((x <= a.x && x >= b.x) || (x >= a.x && x <= b.x)) {
      float t = a.x == b.x ? 0.0f : (x - a.x) / (b.x - a.x);
      return a.y + t * (b.y - a.y);
    }
  }
  // No height reaches infinity, so a grain corner out here fails the floor check.
  return INFINITY;  // beyond the rims: outside
}

struct Levels {
  GameTables tables;
  Levels() { tables.Import(GameTables::DefaultDataDir()); }
  // Rows are matched by level name, not by their order in the table. A level without a row gives
  // -1, which the caller's check for more than 0 bites catches.
  int BitesToWin(int level) const {
    for (const auto& row : tables.player.dataList_Players) {
      if (row.LevelName == scenes::kRiceLevelNames[static_cast<std::size_t>(level)])
        return row.CompleteGameValue;
    }
    return -1;
  }
};

}  // namespace

TEST(RiceLayouts, EveryStoredBowlFitsTheCurrentBowlAndGrainsAndOutlastsItsLevel) {
  Levels levels;
  for (int level = 0; level < scenes::kRiceLevelCount; ++level) {
    SCOPED_TRACE(scenes::kRiceLevelNames[static_cast<std::size_t>(level)]);
    RiceLayout layout;
    std::string error;
    ASSERT_TRUE(RiceLayout::Load(scenes::RiceLayoutPath(GameTables::DefaultDataDir(), level), layout, &error))
        << error << " (carbcourt --bake-rice writes the layouts)";
    int bites = levels.BitesToWin(level);
    ASSERT_GT(bites, 0);
    // Each bite takes one grain, so a pile smaller than the bite count would run out before the
    // win.
    EXPECT_GE(static_cast<int>(layout.grains.size()), bites)
        << "the last bite of the level must still take rice";

    std::vector<b2PolygonShape> shapes;
    for (const RiceLayout::Grain& g : layout.grains) {
      ASSERT_GE(g.variant, 0);
      ASSERT_LT(g.variant, scenes::kGrainVariants);
      shapes.push_back(GrainShape(g));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      for (int v = 0; v < shapes[i].m_count; ++v) {
        b2Vec2 p = shapes[i].m_vertices[v];
        EXPECT_GE(p.y, FloorAt(p.x) - kOverlapTolerance) << "grain " << i << " pokes through the bowl";
        EXPECT_LT(std::abs(p.x), 3.18f + kOverlapTolerance) << "grain " << i << " lies outside the rim";
      }
      // Starting at i + 1 tests each pair once and never a grain against itself.
      for (std::size_t j = i + 1; j < shapes.size(); ++j) {
        b2Vec2 d = shapes[i].m_centroid - shapes[j].m_centroid;
        // Skips the costly test for grains far apart. The cut-off must stay above the largest
        // centre distance at which two grains can still touch, so longer grains would need a
        // larger one.
        if (d.Length() > 0.4f) continue;
        EXPECT_LE(Penetration(shapes[i], shapes[j]), kOverlapTolerance) << "grains " << i << " and " << j;
      }
    }
  }
}

TEST(RiceLayouts, AStoredBowlLetLooseStaysWhereItLies) {
  engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  for (int level : {0, scenes::kRiceLevelCount - 1}) {
    SCOPED_TRACE(scenes::kRiceLevelNames[static_cast<std::size_t>(level)]);
    TestWorld world;
    world.LoadScene(
        "Table", [level](engine::Scene& s) { s.AdoptRoot(engine::BuildPrefab(scenes::RicePrefab(level))); });
    auto& rice = *world.scene().roots().front()->GetComponent<Rice_Spanw_Machine>();
    std::vector<engine::Rigidbody2D*> grains;
    std::vector<Vector2> before;
    for (const auto& g : rice.Rice_Contain->children()) {
      grains.push_back(g->GetComponent<engine::Rigidbody2D>());
      // Baked grains are static and would never move; only as dynamic bodies can they show whether
      // the pile holds. All are freed before the first step, so none rests on a neighbour that is
      // still frozen.
      grains.back()->SetBodyType(engine::BodyType::Dynamic);
      before.push_back(g->transform().position().xy());
    }
    ASSERT_FALSE(grains.empty());
    world.Step(30);
    std::vector<float> moved;
    for (std::size_t i = 0; i < grains.size(); ++i) {
      moved.push_back((grains[i]->transform().position().xy() - before[i]).Length());
    }
    // Sorting breaks the link between index and grain, which is no longer needed: the last entry
    // is now the worst slip and the middle one the median.
    std::sort(moved.begin(), moved.end());
    EXPECT_LT(moved.back(), kRestTolerance);
    EXPECT_LT(moved[moved.size() / 2], kMedianRestTolerance);
  }
}

TEST(RiceLayouts, TheBowlOfALevelIsReadyInItsFirstFrameAndEatenFromTheTop) {
  engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  TestWorld world;
  world.LoadScene("Table", [](engine::Scene& s) { s.AdoptRoot(engine::BuildPrefab(scenes::RicePrefab(1))); });
  auto& rice = *world.scene().roots().front()->GetComponent<Rice_Spanw_Machine>();
  // Checked before any step, so the bowl has to be ready from loading alone.
  EXPECT_EQ(rice.state(), Rice_Spanw_Machine::State::Ready);
  EXPECT_FALSE(rice.All_Rice_List.has_value()) << "a baked bowl carries no grain list";
  EXPECT_EQ(rice.Rice_stack_tree.size(), static_cast<std::size_t>(scenes::RicePourOf(1).grains));
  EXPECT_EQ(static_cast<std::size_t>(rice.Shadow_count), rice.Rice_shadow_tree.size());
  EXPECT_GT(rice.Shadow_count, 0);
  for (const auto& g : rice.Rice_Contain->children()) {
    EXPECT_EQ(g->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType::Static);
  }
  world.Step();
  float highest = -INFINITY;
  for (const auto& g : rice.Rice_Contain->children())
    highest = std::max(highest, g->transform().position().y);
  // Slot 1 of the stack holds the highest grain. The Ref is taken before the bite so that it can
  // show afterwards that this very grain is gone.
  engine::Ref<engine::GameObject> top = &rice.Rice_stack_tree.Stack_point[1]->gameObject();
  EXPECT_FLOAT_EQ(top->transform().position().y, highest);
  rice.Eat_Rice();
  world.Step();
  EXPECT_FALSE(top);
  EXPECT_EQ(rice.Rice_stack_tree.size(), static_cast<std::size_t>(scenes::RicePourOf(1).grains - 1));
}

TEST(RiceLayouts, PouringTheSameBowlTwiceLaysEveryGrainInTheSamePlace) {
  engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  RiceLayout a = scenes::PourRice(0, 5);
  RiceLayout b = scenes::PourRice(0, 5);
  // Comparing the JSON catches any difference in a grain's written values or in the order of the
  // grains.
  EXPECT_EQ(a.ToJson(), b.ToJson());
  EXPECT_EQ(static_cast<int>(a.grains.size()), scenes::RicePourOf(0).grains);
  RiceLayout read;
  std::string error;
  ASSERT_TRUE(RiceLayout::FromJson(a.ToJson(), read, &error)) << error;
  // Writing the parsed layout again must give the same JSON, so nothing stored is lost or rounded
  // further on a round trip.
  EXPECT_EQ(read.ToJson(), a.ToJson());
}

TEST(RiceLayouts, ABrokenLayoutIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each text breaks one rule. The last two list a single grain, so 0 is the only valid shadow
  // index, and 1 and -1 test both sides of it.
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {"{\"grains\": 3}", "no \"grains\" list"},
      {"{\"grains\": [[0, 0, 0, 1]]}", "grain 0 is not [x, y, rotation, scale, variant]"},
      {"{\"grains\": [[0, 0, 0, 1, 0]], \"shadow\": [1]}", "\"shadow\" names a grain that is not there"},
      {"{\"grains\": [[0, 0, 0, 1, 0]], \"shadow\": [-1]}", "\"shadow\" names a grain that is not there"},
  };
  for (const Case& c : cases) {
    RiceLayout layout;
    std::string error;
    EXPECT_FALSE(RiceLayout::FromJson(c.text, layout, &error)) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}
