/*
 * Runs side dishes from spawning to the last piece. The Table fixture holds a world, a current
 * FakeDiner and a spawner that reads piece counts from a Refresh_Table. Spawn puts a Dish prefab
 * into the scene, and the tests then eat from its Refreshment and step frames. Results show up in
 * three places: the piece count, the tile masks under the dish's cutter, and the flags written to
 * the diner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "food/Editor_refresh_modle.h"
#include "food/Refresh_Spawn_Machine.h"
#include "food/Refresh_Table.h"
#include "food/Refreshment.h"
#include "food/refresh_tile.h"
#include "support/TestWorld.h"
#include "tests/food/FakeDiner.h"

using engine::GameObject;
using engine::Rigidbody2D;
using testing_support::TestWorld;

namespace {

// A 2 × 2 dish: its picture, four mask tiles, a body on a floor.
engine::Prefab Dish() {
  return {"Dish", [](GameObject& root) {
            root.AddComponent<Rigidbody2D>();
            root.AddComponent<engine::BoxCollider2D>(engine::BoxColliderDef{.size = {1.0f, 0.5f}});
            Refreshment& dish = root.AddComponent<Refreshment>();
            GameObject& cutterObject = root.CreateChild("Cutter");
            cutterObject.AddComponent<engine::SpriteRenderer>();
            Editor_refresh_modle& cutter = cutterObject.AddComponent<Editor_refresh_modle>();
            cutter.Row = 2;
            cutter.Col = 2;
            cutter.resSP = engine::Sprite::Create(
                {.texture = engine::Texture::Solid(100, 50, 200, 50, 50, 255, "dish")});
            cutter.sprite_prefab = {"Tile", [](GameObject& t) {
                                      refresh_tile& tile = t.AddComponent<refresh_tile>();
                                      tile.mask = &t.AddComponent<engine::SpriteMask>();
                                    }};
            // The grid is cut while the dish is being built, so its four tiles exist before any
            // piece is eaten.
            cutter.Inite_refreshment_single();
            dish.refresh_editor = &cutter;
          }};
}

// Keeps everything one test needs together. The spawner holds a pointer to the table member, so
// the two must live side by side.
struct Table {
  TestWorld world;
  FakeDiner diner;
  Refresh_Table table;
  Refresh_Spawn_Machine* spawner = nullptr;

  Table() {
    // The egg kind has two rows with different counts, which shows which of them a lookup takes.
    table.refresh_List = {{refresh_type::鸡蛋, 3}, {refresh_type::馒头, 4}, {refresh_type::鸡蛋, 9}};
    world.LoadScene("Table", [this](engine::Scene& s) {
      GameObject& floor = s.CreateRoot("Floor");
      floor.AddComponent<engine::BoxCollider2D>(engine::BoxColliderDef{.size = {10.0f, 1.0f}});
      GameObject& rice = s.CreateRoot("Rice");
      rice.transform().SetLocalPosition({1.0f, 0.5f, 0.0f});
      spawner = &rice.AddComponent<Refresh_Spawn_Machine>();
      spawner->refresh_table = &table;
      spawner->Spawn_Point = {0.5f, 0.25f, 0.0f};
    });
  }

  // The prefab and the kind have to be set before Spawn_Refreshment uses them. The search returns
  // one dish only, so call this while no other dish is on the table.
  Refreshment& Spawn(refresh_type kind, float riceHeight = 0.0f) {
    spawner->Refresh_Prefab = Dish();
    spawner->Inite_Refresh_Machine(kind, riceHeight);
    spawner->Spawn_Refreshment();
    return *engine::FindObjectOfType<Refreshment>();
  }
};

int MasksOn(const Refreshment& dish) {
  // Counts through the scene and not through refresh_tiles, because eaten tiles have left that
  // list.
  int on = 0;
  for (auto* tile : dish.refresh_editor->gameObject().GetComponentsInChildren<refresh_tile>(true))
    on += tile->on_mask;
  return on;
}

}  // namespace

TEST(Refresh_Spawn_Machine, PlacesTheDishAboveTheSpawnerWithTheTablesPieceCount) {
  Table t;
  Refreshment& dish = t.Spawn(refresh_type::鸡蛋, 12.0f);
  // Spawner (1, 0.5) plus spawn point (0.5, 0.25) gives (1.5, 0.75), and the dish appears one unit
  // above that.
  EXPECT_EQ(dish.gameObject().transform().position(), (engine::Vector3{1.5f, 1.75f, 0.0f}))
      << "the single-kind form keeps the designed spawn point, whatever the rice height";
  EXPECT_EQ(dish.Type, refresh_type::鸡蛋);
  EXPECT_EQ(dish.Cur_Eat_Count, 3) << "the first row of the kind wins";
  EXPECT_EQ(dish.Max_Eat_Count(), 3);

  t.spawner->Inite_Refresh_Machine(std::vector<refresh_type>{refresh_type::馒头, refresh_type::纳豆}, 2.0f);
  // The list form does replace the spawn point, using the rice height, and the next point follows
  // from it: 0.5 + 2.4 + 1 = 3.9.
  EXPECT_EQ(t.spawner->Spawn_Point, (engine::Vector3{0.0f, 2.4f, 0.0f}));
  EXPECT_EQ(t.spawner->Get_Random_Point(), (engine::Vector3{1.0f, 3.9f, 0.0f}));
  t.spawner->Spawn_Refreshment();
  auto dishes = engine::FindObjectsOfType<Refreshment>();
  // One dish from the first spawn plus one for each of the two kinds in the list.
  ASSERT_EQ(dishes.size(), 3u);
  EXPECT_EQ(dishes[1]->Cur_Eat_Count, 4);
  EXPECT_EQ(dishes[2]->Cur_Eat_Count, 0) << "a kind with no row gives a dish with no pieces";
}

TEST(Refreshment, ADishOfThreePiecesGivesExactlyThreeEachHidingATile) {
  Table t;
  Refreshment& dish = t.Spawn(refresh_type::鸡蛋);
  t.world.Step();
  // Four attempts at three pieces, so the last one meets an empty count.
  for (int piece = 1; piece <= 4; ++piece) {
    dish.Eat_Action();
    t.world.Step();
  }
  EXPECT_EQ(dish.Cur_Eat_Count, 0);
  EXPECT_EQ(MasksOn(dish), 3) << "the fourth attempt changes no tile";
  // The grid has four tiles and three were eaten, so one is left in the list.
  EXPECT_EQ(dish.refresh_editor->refresh_tiles.size(), 1u);
}

TEST(Refreshment, EachPiecePunchesFromTheRestScaleAndEndsThere) {
  Table t;
  Refreshment& dish = t.Spawn(refresh_type::鸡蛋);
  // A rest scale other than 1 shows that the punch returns to the dish's own scale and not to a
  // fixed one.
  dish.gameObject().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  t.world.Step();
  dish.Eat_Action();
  t.world.Step(4);
  EXPECT_NE(dish.gameObject().transform().localScale(), (engine::Vector3{2.0f, 2.0f, 1.0f}));
  dish.Eat_Action();  // mid-punch: starts over from the rest scale
  // Half a second is enough for the punch to finish. Had the second one taken the mid-punch scale
  // as its rest, it would not end on 2.0.
  t.world.StepSeconds(0.5);
  engine::Vector3 s = dish.gameObject().transform().localScale();
  EXPECT_FLOAT_EQ(s.x, 2.0f);
  EXPECT_FLOAT_EQ(s.y, 2.0f);
}

// Follows two timers started by a piece: the wait that holds IsEatXiaoCai for xiaoCaiTime seconds
// and, with the bun switch on, the window that opens when the wait ends.
TEST(Refreshment, TheAfterPieceWaitAndTheSteamedBunWindow) {
  struct Sample {
    double at;  // seconds after the first piece
    bool eatXiaoCai;
    bool bunWindow;
  };
  struct Case {
    std::string name;
    float xiaoCaiTime;
    bool bunSwitch;
    std::vector<double> pieces;  // seconds at which a piece is eaten
    std::vector<Sample> samples;
  };
  // With a wait of 2 s the bun window runs six seconds more, to 8. In the second case pieces at 0
  // and 1 s each wait 3 s. The first wait ends at 3 and clears the flag, though the second runs
  // until 4, so 3.1 already reads false.
  const Case cases[] = {
      {"one piece, bun switch on: effect 0..2, window 2..8",
       2.0f,
       true,
       {0.0},
       {{0.1, true, false}, {1.9, true, false}, {2.1, false, true}, {7.9, false, true}, {8.1, false, false}}},
      {"two pieces a second apart: the first wait clears the flag",
       3.0f,
       false,
       {0.0, 1.0},
       {{2.9, true, false}, {3.1, false, false}, {4.1, false, false}, {9.0, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.diner.xiaoCaiTime = c.xiaoCaiTime;
    t.diner.bunSwitch = c.bunSwitch;
    Refreshment& dish = t.Spawn(refresh_type::鸡蛋);
    t.world.Step();
    // Starts above zero so that a reset can be seen. Without the bun switch it must still be 3 at
    // the end.
    t.diner.XiaoCaiCount_馒头 = 3;
    double now = 0.0;
    std::size_t nextPiece = 0;
    for (const Sample& sample : c.samples) {
      // Steps 1/60 s frames up to the sample's time and eats a due piece before the step. Time and
      // piece index carry over between samples. Samples lie about 0.1 s, or six frames, from each
      // change, so a frame of rounding does no harm.
      while (now < sample.at) {
        if (nextPiece < c.pieces.size() && c.pieces[nextPiece] <= now) {
          dish.Eat_Action();
          ++nextPiece;
        }
        t.world.Step();
        now += 1.0 / 60.0;
      }
      EXPECT_EQ(t.diner.IsEatXiaoCai, sample.eatXiaoCai) << "at " << sample.at << " s";
      EXPECT_EQ(t.diner.InXiaoCaiTime_馒头, sample.bunWindow) << "at " << sample.at << " s";
    }
    EXPECT_EQ(t.diner.XiaoCaiCount_馒头, c.bunSwitch ? 0 : 3) << "the window's end resets the bun count";
  }
}

TEST(Refreshment, HangsStillWhileTheCourtSitsAndFallsAgainTheFrameAfter) {
  Table t;
  Refreshment& dish = t.Spawn(refresh_type::鸡蛋);
  auto* body = dish.gameObject().GetComponent<Rigidbody2D>();
  // Ten frames of falling come first, so the dish is stopped in mid-air.
  t.world.Step(10);
  t.diner.tribunal = true;
  t.world.Step();
  EXPECT_EQ(body->bodyType(), engine::BodyType::Static);
  engine::Vector3 held = dish.gameObject().transform().position();
  t.world.Step(30);
  // Exact equality over 30 frames: a held body must not drift at all.
  EXPECT_EQ(dish.gameObject().transform().position(), held);
  t.diner.tribunal = false;
  t.world.Step();
  EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
  // Two seconds at 60 frames each, time for the dish to drop below where it hung.
  t.world.Step(120);
  EXPECT_LT(dish.gameObject().transform().position().y, held.y) << "it falls onto the floor";
}

TEST(Refreshment, CutEatCountTakesAPieceAndEatsTheNextOne) {
  Table t;
  Refreshment& dish = t.Spawn(refresh_type::鸡蛋);
  t.world.Step();
  // From three pieces, one is taken off and the next is eaten: 3 to 2 to 1, with a single tile
  // masked.
  dish.Cut_Eat_Count();
  EXPECT_EQ(dish.Cur_Eat_Count, 1);
  EXPECT_EQ(MasksOn(dish), 1);
  EXPECT_TRUE(t.diner.IsEatXiaoCai);
  // The one piece left is taken off, so none remains to eat and the mask count stays as it was.
  dish.Cut_Eat_Count();
  EXPECT_EQ(dish.Cur_Eat_Count, 0);
  EXPECT_EQ(MasksOn(dish), 1) << "the last piece was taken off without being eaten";
}
