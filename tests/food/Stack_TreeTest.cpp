/*
 * Checks a binary heap of rigid bodies that gives back the highest one first. Pile makes static
 * bodies with names and heights, and the tests push them, pop them and compare the order by name
 * or height. Stack_point is the heap's array: slot 0 stays empty, slot 1 is the root and slots 2
 * and 3 are its children. The tree refers to bodies the scene owns, so moving or destroying a body
 * shows in later pops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "food/Stack_Tree.h"
#include "support/TestWorld.h"

using engine::Rigidbody2D;
using testing_support::TestWorld;

namespace {

// Frozen grains at given heights, made in one scene.
struct Pile {
  // Owns the bodies the trees refer to, so each test declares its Pile before its tree and the
  // tree goes first.
  TestWorld world;
  engine::Scene* scene = nullptr;

  Pile() {
    scene = &world.LoadScene("Pile", [](engine::Scene&) {});
  }

  // The grain is a scene root, so its local height is also its world height, and its static body
  // doesn't fall when the world steps.
  Rigidbody2D* Grain(const std::string& name, float height, float x = 0.0f) {
    engine::GameObject& g = scene->CreateRoot(name);
    g.transform().SetLocalPosition({x, height, 0.0f});
    return &g.AddComponent<Rigidbody2D>(engine::RigidbodyDef{.type = engine::BodyType::Static});
  }
};

// Turns a missing body into text, so a failed comparison prints "null" instead of crashing.
std::string NameOf(const Rigidbody2D* body) { return body != nullptr ? body->gameObject().name : "null"; }

// Empties the tree, stopping at the first null. A destroyed grain also pops as null, so use this
// on trees whose bodies are all alive.
std::vector<std::string> PopAll(Stack_Tree& tree) {
  std::vector<std::string> out;
  while (Rigidbody2D* body = tree.Pop_rigi()) out.push_back(NameOf(body));
  return out;
}

}  // namespace

TEST(Stack_Tree, BitesComeOffHighestFirstWhateverThePushOrder) {
  struct Case {
    std::vector<float> heights;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{5.0f, 3.0f, 4.0f}, {"5", "4", "3"}},
      {{3.0f, 4.0f, 5.0f}, {"5", "4", "3"}},
      {{1.0f}, {"1"}},
      {{-2.0f, 0.5f, -0.25f, 7.0f, 0.0f}, {"7", "0.5", "0", "-0.25", "-2"}},
  };
  for (const Case& c : cases) {
    Pile pile;
    Stack_Tree tree;
    for (float h : c.heights) {
      // std::to_string gives six decimals: "5.000000" loses its zeros to become "5." and then its
      // dot, while "-0.250000" ends as "-0.25". The dot stops the trimming before it reaches zeros
      // of the whole part.
      std::string name = std::to_string(h);
      name.erase(name.find_last_not_of('0') + 1);
      if (name.back() == '.') name.pop_back();
      tree.Push(pile.Grain(name, h));
    }
    EXPECT_EQ(tree.size(), c.heights.size());
    EXPECT_EQ(PopAll(tree), c.expected);
    EXPECT_EQ(tree.Pop_rigi(), nullptr) << "an empty tree gives nothing";
    ASSERT_EQ(tree.Stack_point.size(), 1u) << "the empty slot stays";
    EXPECT_FALSE(tree.Stack_point[0]);
  }
}

TEST(Stack_Tree, AHundredGrainsWithRepeatedHeightsComeOffInNonRisingOrder) {
  Pile pile;
  Stack_Tree tree;
  // A fixed seed gives the same heights on each run, so a failure can be repeated.
  engine::Random::InitState(3);
  for (int i = 0; i < 100; ++i) {
    // Ten distinct heights: many ties.
    tree.Push(pile.Grain(std::to_string(i), static_cast<float>(engine::Random::Range(0, 10)) * 0.1f));
  }
  std::vector<float> popped;
  while (Rigidbody2D* body = tree.Pop_rigi()) popped.push_back(body->transform().position().y);
  EXPECT_EQ(popped.size(), 100u);
  // Read backwards the heights must not fall, which lets equal ones stand side by side.
  EXPECT_TRUE(std::is_sorted(popped.rbegin(), popped.rend()));
}

// Ties decide the order in which equal grains are eaten: on a push a body climbs only past a lower
// parent, and on a pop the right child wins over an equal left one.
TEST(Stack_Tree, EqualHeights) {
  Pile pile;
  {
    SCOPED_TRACE("a body pushed at its parent's height stays below it");
    Stack_Tree tree;
    tree.Push(pile.Grain("first", 2.0f));
    tree.Push(pile.Grain("second", 2.0f));
    EXPECT_EQ(NameOf(tree.Stack_point[1].get()), "first");
    EXPECT_EQ(NameOf(tree.Stack_point[2].get()), "second");
  }
  {
    SCOPED_TRACE("two equal children under a lower parent: the right one moves up");
    Stack_Tree tree;
    tree.Push(pile.Grain("top", 10.0f));
    tree.Push(pile.Grain("left", 5.0f));
    tree.Push(pile.Grain("right", 5.0f));
    tree.Push(pile.Grain("low", 1.0f));
    // "low" moves from the last slot to the root, above two children at 5; it swaps with the right
    // one, giving [right, left, low].
    EXPECT_EQ(NameOf(tree.Pop_rigi()), "top");
    EXPECT_EQ(NameOf(tree.Stack_point[1].get()), "right");
    EXPECT_EQ(NameOf(tree.Pop_rigi()), "right");
    EXPECT_EQ(NameOf(tree.Pop_rigi()), "left");
  }
}

// With two bodies left after the pop, the root has a child in slot 2 and none in slot 3, so a
// comparison of two children would read past the end.
TEST(Stack_Tree, AParentLeftWithOnlyALeftChildIsComparedOnceAndTheLogSaysSo) {
  struct Case {
    float left;
    float right;
    std::string rootAfterPop;
  };
  // Heap [top, left, right]; popping moves "right" to the root over its lone child "left".
  const Case cases[] = {
      {5.0f, 4.0f, "left"},   // the moved body is lower: swapped
      {4.0f, 4.0f, "right"},  // equal: stays
  };
  for (const Case& c : cases) {
    Pile pile;
    Stack_Tree tree;
    tree.Push(pile.Grain("top", 10.0f));
    tree.Push(pile.Grain("left", c.left));
    tree.Push(pile.Grain("right", c.right));
    // Drops what was logged before, so the message checked below has to come from this pop.
    pile.world.ClearLog();
    EXPECT_EQ(NameOf(tree.Pop_rigi()), "top");
    EXPECT_EQ(NameOf(tree.Stack_point[1].get()), c.rootAfterPop);
    EXPECT_TRUE(pile.world.LogContains(engine::LogLevel::Info, "last_left_last"));
  }
}

TEST(Stack_Tree, ClearDestroysTheGrainsAndAFreshPushIsTheNextPop) {
  Pile pile;
  Stack_Tree tree;
  tree.Clear();
  EXPECT_EQ(tree.Stack_point.size(), 1u) << "clearing an empty tree changes nothing";

  // This reference turns false once the object is destroyed, so it can be tested after the clear
  // where a plain pointer could not.
  engine::Ref<engine::GameObject> high = &pile.Grain("high", 3.0f)->gameObject();
  tree.Push(high->GetComponent<Rigidbody2D>());
  tree.Push(pile.Grain("low", 1.0f));
  // Copied before the clear, to show that the slots are the copy's own while the grains are
  // shared: its size stays 2, yet its grains are gone after the step.
  Stack_Tree copy(tree);
  tree.Clear();
  EXPECT_EQ(tree.Stack_point.size(), 1u);
  EXPECT_EQ(copy.size(), 2u) << "a copy keeps its own list";
  pile.world.Step();
  EXPECT_FALSE(high) << "cleared grains are destroyed at the end of the frame";
  EXPECT_EQ(copy.Pop_rigi(), nullptr) << "a destroyed grain reads as gone, not dangling";

  tree.Push(pile.Grain("new", 0.5f));
  EXPECT_EQ(NameOf(tree.Stack_point[1].get()), "new");
  EXPECT_EQ(NameOf(tree.Pop_rigi()), "new");
}

// Heights compared are those of now: a grain that moved since it was last compared, or whose
// container moved, is compared where it is. Heap [B 2, A 1, D 0] after the first bite; then A
// drops to -5: the next bite moves D up over A, so D comes off before A.
TEST(Stack_Tree, AGrainOrItsContainerMovedSinceTheLastBiteIsComparedWhereItIsNow) {
  const std::string cases[] = {"the grain moved", "its container moved"};
  for (const std::string& moved : cases) {
    SCOPED_TRACE(moved);
    Pile pile;
    engine::GameObject& container = pile.scene->CreateRoot("container");
    Rigidbody2D* a = pile.Grain("A", 1.0f);
    a->gameObject().SetParent(&container, true);
    Stack_Tree tree;
    tree.Push(a);
    tree.Push(pile.Grain("B", 2.0f));
    tree.Push(pile.Grain("C", 3.0f));
    tree.Push(pile.Grain("D", 0.0f));
    // The pushes give [C, A, B, D]. The pop moves D to the root, where it swaps with B, the higher
    // child, leaving [B, A, D].
    EXPECT_EQ(NameOf(tree.Pop_rigi()), "C");
    if (moved == "the grain moved") {
      a->transform().SetLocalPosition({0.0f, -5.0f, 0.0f});
    } else {
      // A keeps its local height of 1, and 1 - 6 puts it at -5 in the world, as in the other case.
      // A height remembered from before would still be 1 and bring A out ahead of D.
      container.transform().SetLocalPosition({0.0f, -6.0f, 0.0f});
    }
    EXPECT_EQ(PopAll(tree), (std::vector<std::string>{"B", "D", "A"}));
  }
}
