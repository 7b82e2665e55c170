/*
 * Lays each level's bowl and side dish in a headless world and checks that they agree with the
 * shipped tables. The bowl prefab carries its own spawner; the tests hand that spawner a dish
 * prefab and a kind, let it drop the dish, then step the world so physics can bring it to rest.
 * Eating goes through Eat_Action on the dish and Eat_Rice on the bowl, and the results are read
 * from the live objects or from the engine's dump. The grid test needs no world, as it compares
 * two tables directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "food/Editor_refresh_modle.h"
#include "food/Refresh_Spawn_Machine.h"
#include "food/Refresh_Table.h"
#include "food/Refreshment.h"
#include "food/Rice_Spanw_Machine.h"
#include "food/refresh_tile.h"
#include "scenes/DishPrefabs.h"
#include "scenes/RicePrefabs.h"
#include "support/TestWorld.h"
#include "tests/food/FakeDiner.h"

using testing_support::TestWorld;

namespace {

// A level's table as the diner lays it: the rice template, then its dish spawned on it.
struct LaidTable {
  // Members are built in this order and destroyed in reverse, so the world is there before the
  // diner and outlives it.
  TestWorld world;
  FakeDiner diner;
  Refreshment* dish = nullptr;
  Rice_Spanw_Machine* rice = nullptr;

  explicit LaidTable(int level) {
    engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    world.LoadScene("Table", [](engine::Scene&) {});
    engine::GameObject& bowl = engine::Instantiate(scenes::RicePrefab(level));
    rice = bowl.GetComponent<Rice_Spanw_Machine>();
    auto* spawner = bowl.GetComponent<Refresh_Spawn_Machine>();
    // The prefab and the kind must both be in place before Spawn_Refreshment, and both come from
    // the same level index, so picture and data row match.
    spawner->Refresh_Prefab = scenes::DishPrefabs()[static_cast<std::size_t>(level)];
    spawner->Inite_Refresh_Machine(scenes::DishKindOfLevel(level), 0.0f);
    spawner->Spawn_Refreshment();
    // The lookup relies on this being the only dish in a fresh world. The pointer stays null if
    // nothing was spawned, so a test asserts it before use.
    dish = engine::FindObjectOfType<Refreshment>();
  }
};

}  // namespace

TEST(DishPrefabs, EveryLevelsDishHasATileForEachPieceAndLandsOnItsRice) {
  for (int level = 0; level < scenes::kRiceLevelCount; ++level) {
    refresh_type kind = scenes::DishKindOfLevel(level);
    SCOPED_TRACE(std::string(kRefreshTypeNames[static_cast<int>(kind)]));
    LaidTable t(level);
    ASSERT_NE(t.dish, nullptr);
    const Refresh_Data* row = Refresh_Table::Shipped().Find(kind);
    ASSERT_NE(row, nullptr) << "every kind has its row in Refresh_Table.csv";
    EXPECT_EQ(t.dish->Type, kind);
    EXPECT_EQ(t.dish->Cur_Eat_Count, row->Eat_Count);
    ASSERT_TRUE(t.dish->refresh_editor);
    EXPECT_EQ(static_cast<int>(t.dish->refresh_editor->refresh_tiles.size()), row->Eat_Count);

    // It falls from above the bowl and comes to rest on the heap, above the rim.
    float start = t.dish->transform().position().y;
    t.world.StepSeconds(2.0);
    float rim = t.rice->transform().position().y;
    float rest = t.dish->transform().position().y;
    EXPECT_LT(rest, start);
    EXPECT_GT(rest, rim) << "it lies on the rice, not in the empty bowl";
    // Height alone would also pass for a dish caught in mid-fall; a vertical speed near zero shows
    // that it has landed.
    EXPECT_LT(std::abs(t.dish->gameObject().GetComponent<engine::Rigidbody2D>()->velocity().y), 0.05f);

    // Piece by piece the tiles mask the picture from the top row down.
    for (int piece = 0; piece < row->Eat_Count; ++piece) t.dish->Eat_Action();
    int masked = 0;
    // The tiles are counted through the hierarchy because refresh_tiles shrinks with each bite: a
    // dish of 6 has 5 entries left after one.
    for (auto* tile : t.dish->refresh_editor->gameObject().GetComponentsInChildren<refresh_tile>(true)) {
      masked += tile->on_mask;
    }
    EXPECT_EQ(masked, row->Eat_Count);
    EXPECT_EQ(t.dish->Cur_Eat_Count, 0);
  }
}

TEST(DishPrefabs, EachKindsGridMatchesItsPieceCount) {
  for (int k = 0; k < 6; ++k) {
    auto kind = static_cast<refresh_type>(k);
    scenes::DishGrid grid = scenes::DishGridOf(kind);
    const Refresh_Data* row = Refresh_Table::Shipped().Find(kind);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(grid.row * grid.col, row->Eat_Count) << kRefreshTypeNames[k];
  }
}

namespace {

// Returns the fields of the first component of that type, or null when no object has one. The
// pointer reaches into the dump, so the dump must outlive it.
const nlohmann::ordered_json* FieldsOf(const nlohmann::ordered_json& dump, const std::string& type) {
  for (const auto& object : dump["objects"]) {
    for (const auto& c : object["components"]) {
      if (c["type"] == type) return &c["fields"];
    }
  }
  return nullptr;
}

}  // namespace

TEST(DishPrefabs, TheBowlAndTheDishShowInTheDumpsAndF5PoursTheBowlAgain) {
  LaidTable t(1);
  t.world.Step();
  t.rice->Eat_Rice();
  t.dish->Eat_Action();
  t.world.Step();
  auto dump = t.world.engine().Dump();
  const auto* rice = FieldsOf(dump, "Rice_Spanw_Machine");
  ASSERT_NE(rice, nullptr) << dump.dump().substr(0, 400);
  EXPECT_EQ((*rice)["Rice_stack_tree"], scenes::RicePourOf(1).grains - 1);
  EXPECT_EQ((*rice)["state"], "Ready");
  EXPECT_EQ((*rice)["All_Rice_List"], nullptr);
  EXPECT_EQ((*rice)["Spawn_rice_point"], "Rice_常规/top");
  const auto* dish = FieldsOf(dump, "Refreshment");
  ASSERT_NE(dish, nullptr);
  EXPECT_EQ((*dish)["Type"], "汉堡肉");
  EXPECT_EQ((*dish)["Cur_Eat_Count"], 5);
  EXPECT_EQ((*dish)["Max_Eat_Count"], 6);
  EXPECT_EQ((*dish)["rigidbody2d"], "Dynamic");
  const auto* cutter = FieldsOf(dump, "Editor_refresh_modle");
  ASSERT_NE(cutter, nullptr);
  EXPECT_EQ((*cutter)["refresh_tiles"], 5);

  t.world.PressKey(engine::KeyCode::F5);
  t.world.Step(2);
  EXPECT_EQ(t.rice->state(), Rice_Spanw_Machine::State::Dropping);
  EXPECT_EQ(t.rice->Rice_stack_tree.size(), 0u);
  t.world.ReleaseKey(engine::KeyCode::F5);
  // The wait covers one grain per sixtieth of a second, then the settling time, then a small
  // margin: 120 grains would take 2 s before settling starts.
  t.world.StepSeconds(scenes::RicePourOf(1).grains / 60.0 + scenes::RicePourOf(1).stabilizeSeconds + 0.2);
  EXPECT_EQ(t.rice->state(), Rice_Spanw_Machine::State::Ready);
  EXPECT_EQ(t.rice->Rice_stack_tree.size(), static_cast<std::size_t>(scenes::RicePourOf(1).grains));
}
