/*
 * Runs the grain spawner frame by frame in a test world, from the first drop through settling to
 * bites and clearing. The Bowl fixture builds the scene and wires the spawner, and the tests then
 * call Spawn_All_Rice, step the world until the state is Ready, and bite or clear. Tests about
 * bites or clearing alone skip the spawn and push static bodies straight into the trees, with
 * heights they can predict. Destroyed objects leave the scene at a step, so counts of grains and
 * shadow copies follow a Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleBurst.h"
#include "food/Rice_Spanw_Machine.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Rigidbody2D;
using testing_support::TestWorld;

namespace {

// A bowl 2.4 wide at the rim, its spawner above it, small round grains and the effect template.
struct Bowl {
  // Owns the scene that `rice` points into. The completion listener captures `this`, so a Bowl has
  // to stay where it was built: a copied or moved one would leave the listener counting on the old
  // object.
  TestWorld world;
  Rice_Spanw_Machine* rice = nullptr;
  int completions = 0;

  // Zero grains gives a wired bowl with empty trees, for tests that fill them by hand.
  explicit Bowl(int grains = 30, float stabilize = 1.0f) {
    int layer = engine::LayerMask::Define("rice");
    world.LoadScene("Bowl", [&](engine::Scene& s) {
      // An open line from the right rim down, across the floor at height 0 and up to the left rim.
      // Grains share its layer.
      s.CreateRoot("Bowl").AddComponent<engine::EdgeCollider2D>(
          engine::EdgeColliderDef{.points = {{1.2f, 1.2f}, {0.8f, 0.0f}, {-0.8f, 0.0f}, {-1.2f, 1.2f}},
                                  .collider = {.layer = layer}});
      GameObject& spawner = s.CreateRoot("Rice");
      GameObject& point = spawner.CreateChild("Spawn");
      // Higher than the rim at 1.2, so grains fall in from above.
      point.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
      rice = &spawner.AddComponent<Rice_Spanw_Machine>();
      rice->Rice_Count = grains;
      rice->stabilize_time = stabilize;
      rice->Spawn_rice_point = &point;
      rice->Scale_range = {0.9f, 1.1f};
      rice->Rice_Contain = &spawner.CreateChild("Grains");
      rice->Rice_shadow_Contain = &spawner.CreateChild("Shadow");
      rice->Rice_Prefab = {"Grain", [layer](GameObject& g) {
                             g.AddComponent<Rigidbody2D>();
                             g.AddComponent<engine::CircleCollider2D>(
                                 engine::CircleColliderDef{.radius = 0.05f, .collider = {.layer = layer}});
                           }};
      rice->Rice_shadow_Prefab = {
          "Shadow", [](GameObject& g) {
            // A static body keeps each shadow copy where it is placed instead of letting it fall.
            g.AddComponent<Rigidbody2D>(engine::RigidbodyDef{.type = engine::BodyType::Static});
          }};
      rice->Rice_Vxf = {"Rice_Vxf", [](GameObject&) {}};
      // The capture box: the floor of the bowl, clear of its walls.
      rice->shadow_point = {0.0f, 0.25f, 0.0f};
      rice->shadow_size = {1.0f, 0.4f};
      rice->Complite_Rice_Spawn_action.AddListener([this] { ++completions; });
    });
  }

  // Reads the container's children, not the tree, so it also sees grains still dropping, which the
  // tree doesn't hold yet.
  std::vector<GameObject*> Grains() const {
    std::vector<GameObject*> out;
    for (const auto& c : rice->Rice_Contain->children()) out.push_back(c.get());
    return out;
  }
  // Effects are scene roots and are told apart by the template's name, so a template under another
  // name would go uncounted.
  std::vector<GameObject*> Effects() const {
    std::vector<GameObject*> out;
    for (const auto& root : world_scene().roots()) {
      if (root->name == "Rice_Vxf") out.push_back(root.get());
    }
    return out;
  }
  // The const helpers above need the scene, and the cast lets them reach it through the const
  // fixture.
  engine::Scene& world_scene() const { return const_cast<TestWorld&>(world).scene(); }
  // One frame for each grain, 61 for a settling time of up to one second, and one for the change
  // from dropping to settling: 12 grains take 12 + 61 + 1 = 74 frames.
  void Settle() { world.Step(rice->Rice_Count + 61 + 1); }
};

}  // namespace

// With 40 grains the call itself drops the first, 9 frames bring 10, 30 more bring all 40, one
// further frame starts the settling and 61 frames finish it.
TEST(Rice_Spanw_Machine, ALiveSpawnDropsOneGrainAFrameSettlesFreezesAndFilesThemByHeight) {
  Bowl bowl(40, 1.0f);
  bowl.rice->Spawn_All_Rice();
  EXPECT_EQ(bowl.rice->state(), Rice_Spanw_Machine::State::Dropping);
  EXPECT_EQ(bowl.Grains().size(), 1u) << "the first grain drops at once";
  bowl.rice->Eat_Rice();  // a bite while dropping takes nothing
  bowl.world.Step(9);
  EXPECT_EQ(bowl.Grains().size(), 10u);
  bowl.world.Step(30);
  EXPECT_EQ(bowl.Grains().size(), 40u);
  // The last grain falls while the state is still Dropping; it takes one more frame to go on to
  // Settling.
  bowl.world.Step();
  EXPECT_EQ(bowl.rice->state(), Rice_Spanw_Machine::State::Settling);
  EXPECT_EQ(bowl.rice->Rice_stack_tree.size(), 0u) << "bites see the tree only once the spawn completes";

  // Time scale 0 holds the settling wait.
  engine::Time::SetTimeScale(0.0f);
  // About twice the frames the wait needs at normal speed, so a wait counted in unscaled time
  // would end here and fail the next check.
  bowl.world.Step(120);
  EXPECT_EQ(bowl.rice->state(), Rice_Spanw_Machine::State::Settling);
  // The time scale is global, so leaving it at 0 would stop the rest of this test and the tests
  // after it.
  engine::Time::SetTimeScale(1.0f);
  bowl.world.Step(61);
  ASSERT_EQ(bowl.rice->state(), Rice_Spanw_Machine::State::Ready);
  EXPECT_EQ(bowl.completions, 1);
  EXPECT_EQ(bowl.rice->Rice_stack_tree.size(), 40u);
  ASSERT_TRUE(bowl.rice->All_Rice_List.has_value());
  EXPECT_EQ(bowl.rice->All_Rice_List->size(), 40u);
  for (GameObject* g : bowl.Grains()) {
    const engine::Vector3 p = g->transform().position();
    EXPECT_EQ(g->GetComponent<Rigidbody2D>()->bodyType(), engine::BodyType::Static);
    // A grain's radius is at most 0.05 * 1.1 = 0.055, so a centre below -0.06 would mean that it
    // had fallen right through the floor.
    EXPECT_GT(p.y, -0.06f);
    // Half the width of the rim: a grain further out has spilled over the side.
    EXPECT_LT(std::abs(p.x), 1.2f);
    float s = g->transform().localScale().x;
    EXPECT_GE(s, 0.9f);
    EXPECT_LE(s, 1.1f);
  }
  // Every grain in the capture box got a shadow copy, and the shadow sits right and down.
  EXPECT_GT(bowl.rice->Shadow_count, 0);
  EXPECT_EQ(static_cast<std::size_t>(bowl.rice->Shadow_count), bowl.rice->Rice_shadow_tree.size());
  EXPECT_EQ(bowl.rice->Rice_shadow_Contain->transform().localPosition(), Rice_Spanw_Machine::kShadowOffset);
  EXPECT_TRUE(bowl.world.LogContains(engine::LogLevel::Info, "spanw"));

  // Each bite takes the highest grain left and leaves an effect where it lay.
  for (int bite = 0; bite < 5; ++bite) {
    float highest = -1e9f;
    // Taken before the bite, while the grain about to be eaten is still there to be measured.
    for (GameObject* g : bowl.Grains()) highest = std::max(highest, g->transform().position().y);
    bowl.rice->Eat_Rice();
    ASSERT_FALSE(bowl.Effects().empty());
    // The last root with the effect's name is taken as this bite's effect.
    EXPECT_FLOAT_EQ(bowl.Effects().back()->transform().position().y, highest);
    bowl.world.Step();
  }
  EXPECT_EQ(bowl.Grains().size(), 35u);
  EXPECT_EQ(bowl.rice->Rice_stack_tree.size(), 35u);
}

// With 5 grains and 3 copies, min(5, 2) = 2: three bites leave 3 copies, the last two leave 2 and
// 1, and bites on the empty bowl change nothing. With 2 grains and 5 copies both bites take one,
// leaving 3. A single copy is not taken, since S - 1 is 0.
TEST(Rice_Spanw_Machine, TheShadowThinsOverTheLastBites) {
  struct Case {
    int grains;
    int shadows;
    std::vector<int> shadowsAfterEachBite;  // two bites more than there are grains
  };
  // N grains, S copies: the last min(N, S - 1) bites each take a copy as well.
  const Case cases[] = {
      {5, 3, {3, 3, 3, 2, 1, 1, 1}}, {2, 5, {4, 3, 3, 3}},    {4, 5, {4, 3, 2, 1, 1, 1}},
      {3, 0, {0, 0, 0, 0, 0}},       {3, 1, {1, 1, 1, 1, 1}}, {0, 2, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.grains) + " grains, " + std::to_string(c.shadows) + " shadows");
    // No spawn runs here and the state isn't set by hand; the bites still take from the filled
    // tree.
    Bowl bowl(0);
    // Static bodies hold their heights between bites, and as the heights rise with the index, the
    // last one pushed is the top.
    auto frozen = [](GameObject& parent, float y) {
      GameObject& g = parent.CreateChild("g");
      g.transform().SetLocalPosition({0.0f, y, 0.0f});
      return &g.AddComponent<Rigidbody2D>(engine::RigidbodyDef{.type = engine::BodyType::Static});
    };
    for (int i = 0; i < c.grains; ++i)
      bowl.rice->Rice_stack_tree.Push(frozen(*bowl.rice->Rice_Contain, 0.1f * i));
    for (int i = 0; i < c.shadows; ++i) {
      bowl.rice->Rice_shadow_tree.Push(frozen(*bowl.rice->Rice_shadow_Contain, 0.1f * i));
    }
    // A finished spawn leaves this equal to the shadow tree's size, so filling the tree by hand
    // has to set it too.
    bowl.rice->Shadow_count = c.shadows;
    std::vector<int> shadowsAfter;
    for (int bite = 0; bite < c.grains + 2; ++bite) {
      bowl.rice->Eat_Rice();
      shadowsAfter.push_back(static_cast<int>(bowl.rice->Rice_shadow_tree.size()));
    }
    EXPECT_EQ(shadowsAfter, c.shadowsAfterEachBite);
    // Lets the destruction happen; after it the container must hold as many copies as the tree.
    bowl.world.Step();
    EXPECT_EQ(static_cast<int>(bowl.rice->Rice_shadow_Contain->children().size()),
              c.shadowsAfterEachBite.back())
        << "taken copies are destroyed";
  }
}

// With nothing to drop, the settling wait still runs. At about sixty frames a second, 20 frames
// are 0.33 s, short of the 0.5 s wait, and 40 frames are 0.67 s, past it.
TEST(Rice_Spanw_Machine, ASpawnOfNoGrainsStillCompletesAfterTheSettlingTime) {
  Bowl bowl(0, 0.5f);
  bowl.rice->Spawn_All_Rice();
  bowl.world.Step(20);
  EXPECT_EQ(bowl.completions, 0);
  bowl.world.Step(20);
  EXPECT_EQ(bowl.completions, 1);
  EXPECT_EQ(bowl.rice->state(), Rice_Spanw_Machine::State::Ready);
  EXPECT_EQ(bowl.rice->Shadow_count, 0) << "the query ran over an empty bowl";
  EXPECT_EQ(bowl.rice->Rice_shadow_Contain->transform().localPosition(), Rice_Spanw_Machine::kShadowOffset);
  // The state is Ready but the tree is empty, so the bite must leave no effect.
  bowl.rice->Eat_Rice();
  EXPECT_TRUE(bowl.Effects().empty());
}

TEST(Rice_Spanw_Machine, ClearRiceEmptiesTheBowlAndASpawnAfterItStartsAfresh) {
  Bowl bowl(12, 0.2f);
  bowl.rice->Spawn_All_Rice();
  bowl.Settle();
  ASSERT_EQ(bowl.rice->state(), Rice_Spanw_Machine::State::Ready);
  bowl.rice->Clear_Rice();
  bowl.world.Step();
  EXPECT_TRUE(bowl.world.LogContains(engine::LogLevel::Info, "clear"));
  EXPECT_TRUE(bowl.Grains().empty());
  EXPECT_TRUE(bowl.rice->Rice_shadow_Contain->children().empty());
  // One slot is what an empty tree holds: slot 0 stays as an empty placeholder and bodies start at
  // slot 1.
  EXPECT_EQ(bowl.rice->Rice_stack_tree.Stack_point.size(), 1u);
  EXPECT_EQ(bowl.rice->Rice_shadow_tree.Stack_point.size(), 1u);
  EXPECT_EQ(bowl.rice->state(), Rice_Spanw_Machine::State::Empty);

  bowl.rice->Spawn_All_Rice();
  bowl.Settle();
  EXPECT_EQ(bowl.Grains().size(), 12u);
  EXPECT_EQ(bowl.rice->Rice_stack_tree.size(), 12u);
  // One from each spawn: clearing keeps the listener and doesn't itself count as a completion.
  EXPECT_EQ(bowl.completions, 2);
}

// Without a spawn All_Rice_List has no value. Clearing then skips the "clear" log line, but must
// still empty the tree and destroy its grains.
TEST(Rice_Spanw_Machine, ClearRiceOnABowlWithNoGrainListStillClearsBothTrees) {
  Bowl bowl(0);
  for (int i = 0; i < 3; ++i) {
    GameObject& g = bowl.rice->Rice_Contain->CreateChild("g");
    g.transform().SetLocalPosition({0.0f, 0.1f * i, 0.0f});
    bowl.rice->Rice_stack_tree.Push(
        &g.AddComponent<Rigidbody2D>(engine::RigidbodyDef{.type = engine::BodyType::Static}));
  }
  // Stands in for the completed spawn that would otherwise set this state.
  bowl.rice->MarkReady();
  ASSERT_FALSE(bowl.rice->All_Rice_List.has_value());
  bowl.world.ClearLog();
  bowl.rice->Clear_Rice();
  bowl.world.Step();
  EXPECT_FALSE(bowl.world.LogContains(engine::LogLevel::Info, "clear"));
  EXPECT_TRUE(bowl.Grains().empty());
  EXPECT_EQ(bowl.rice->Rice_stack_tree.Stack_point.size(), 1u);
}

// Bites close together each get a burst of their own; once a burst has played out, the next bite
// throws it again from its grain instead of building another, and every burst shown really flies.
TEST(Rice_Spanw_Machine, EatingEffectsThatHavePlayedOutAreThrownAgain) {
  Bowl bowl(0);
  // Replaced after the scene is loaded, which works because no bite has used the template yet. Its
  // particles live at most 0.3 s, about 18 frames, so the 30-frame waits below outlast them.
  bowl.rice->Rice_Vxf = {
      "Rice_Vxf", [](GameObject& g) {
        g.AddComponent<engine::ParticleBurst>(engine::ParticleBurstDef{.count = 5, .lifetime = {0.2f, 0.3f}});
      }};
  // Heights run from 0 to 0.5. The first two bites take 0.5 and 0.4, the next three take 0.3, 0.2
  // and 0.1, and the lowest grain is left over.
  for (int i = 0; i < 6; ++i) {
    GameObject& g = bowl.rice->Rice_Contain->CreateChild("g");
    g.transform().SetLocalPosition({0.1f * i, 0.1f * i, 0.0f});
    bowl.rice->Rice_stack_tree.Push(
        &g.AddComponent<Rigidbody2D>(engine::RigidbodyDef{.type = engine::BodyType::Static}));
  }
  // Counts the effects whose burst isn't done; each effect must carry a ParticleBurst, as the
  // template above gives it.
  auto flying = [&bowl] {
    int n = 0;
    for (GameObject* e : bowl.Effects()) n += e->GetComponent<engine::ParticleBurst>()->done() ? 0 : 1;
    return n;
  };
  bowl.rice->Eat_Rice();
  bowl.world.Step();
  bowl.rice->Eat_Rice();
  bowl.world.Step();
  EXPECT_EQ(bowl.Effects().size(), 2u) << "a burst still flying is not taken";
  EXPECT_EQ(flying(), 2);

  bowl.world.Step(30);  // both have played out
  ASSERT_EQ(bowl.Effects().size(), 2u) << "played-out bursts are kept";
  EXPECT_EQ(flying(), 0);
  for (int bite = 0; bite < 3; ++bite) {
    bowl.rice->Eat_Rice();
    bowl.world.Step();
    EXPECT_EQ(bowl.Effects().size(), 2u) << "bite " << bite;
    EXPECT_EQ(flying(), 1) << "bite " << bite;
    float y = 0.0f;
    for (GameObject* e : bowl.Effects()) {
      // One burst is flying, so one height is picked. If none were, y would stay 0, which matches
      // none of the expected heights.
      if (!e->GetComponent<engine::ParticleBurst>()->done()) y = e->transform().position().y;
    }
    EXPECT_FLOAT_EQ(y, 0.1f * static_cast<float>(3 - bite)) << "thrown from the grain eaten";
    // Lets this burst play out too, so the next bite again finds both effects free.
    bowl.world.Step(30);
  }
}
