/*
 * Renders each level's dish on its bowl in a real window and compares two captures, one before and
 * one after two pieces are eaten. The same pixel is read from both pictures: it must keep its
 * colour under the last tile and change under the first. The dish therefore has to lie still
 * before the first capture, or its movement would pass for a change in the tiles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "food/Editor_refresh_modle.h"
#include "food/Refresh_Spawn_Machine.h"
#include "food/Refreshment.h"
#include "food/refresh_tile.h"
#include "scenes/DishPrefabs.h"
#include "scenes/RicePrefabs.h"
#include "support/WindowWorld.h"
#include "support/WorldBuilder.h"
#include "tests/food/FakeDiner.h"

using testing_support::Picture;
using testing_support::WindowWorld;

// Each level's dish dropped on its bowl, whole and then with two pieces eaten: the eaten tiles
// show the rice (or the bowl) through where the dish was.
TEST(DishWindow, EachLevelsDishLiesOnItsRiceAndLosesATilePerPiece) {
  engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  if (!std::filesystem::exists(engine::Assets::Resolve("Food/Dishes.atlas.json"))) {
    GTEST_SKIP() << "the dish pictures (Food/Dishes) are not in the assets yet";
  }
  for (int level = 0; level < scenes::kRiceLevelCount; ++level) {
    SCOPED_TRACE(scenes::kRiceLevelNames[static_cast<std::size_t>(level)]);
    WindowWorld world(1280, 720);
    CARBCOURT_REQUIRE_WINDOW(world);
    FakeDiner diner;
    world.render().SetSortingLayers({"Default", "Food"});
    world.LoadScene("Table", [](engine::Scene& s) {
      testing_support::MakeCamera(s, {0.0f, 0.0f, -10.0f}, {0.79f, 0.55f, 0.31f, 1.0f});
    });
    engine::GameObject& bowl = engine::Instantiate(scenes::RicePrefab(level));
    auto* spawner = bowl.GetComponent<Refresh_Spawn_Machine>();
    spawner->Refresh_Prefab = scenes::DishPrefabs()[static_cast<std::size_t>(level)];
    spawner->Inite_Refresh_Machine(scenes::DishKindOfLevel(level), 0.0f);
    spawner->Spawn_Refreshment();
    Refreshment* dish = engine::FindObjectOfType<Refreshment>();
    ASSERT_NE(dish, nullptr);
    world.Step(120);
    std::string name = "dish_" + std::to_string(level);
    Picture whole = world.CaptureNextFrame(name + "_whole");
    dish->Eat_Action();
    dish->Eat_Action();
    world.Step(30);
    Picture eaten = world.CaptureNextFrame(name + "_two_eaten");
    // The first tile (top left) is cut away: its centre changed; the last tile (bottom right) not.
    const auto& tiles = dish->refresh_editor->refresh_tiles;
    ASSERT_FALSE(tiles.empty());
    // Two bites have already shortened the list, but its last entry is still an uneaten tile, so
    // its live position can be used.
    engine::Vector2 last = tiles.back()->transform().position().xy();
    // 720 pixels over a view 10 units high give 72 pixels a unit. The origin is at (640, 360) and
    // y is flipped, so world (1, 0.5) falls on pixel (712, 324).
    float perUnit = 72.0f;
    int lx = static_cast<int>(640.0f + last.x * perUnit);
    int ly = static_cast<int>(360.0f - last.y * perUnit);
    EXPECT_TRUE(eaten.Near(lx, ly, whole.At(lx, ly), 6)) << "an uneaten tile still shows the dish";
    // The first tile's centre is worked out from the grid, which is centred on the editor object;
    // Row counts the tiles across and Col those down. With Row 3 and a Width_gap of 0.4, x is
    // -0.4. TransformPoint then carries over any shift or tilt the dish took on landing.
    engine::Vector2 first = dish->refresh_editor->gameObject().transform().TransformPoint(
        {-(dish->refresh_editor->Row - 1) * dish->refresh_editor->Width_gap / 2.0f,
         (dish->refresh_editor->Col - 1) * dish->refresh_editor->Height_gap / 2.0f});
    int fx = static_cast<int>(640.0f + first.x * perUnit);
    int fy = static_cast<int>(360.0f - first.y * perUnit);
    EXPECT_FALSE(eaten.Near(fx, fy, whole.At(fx, fy), 6)) << "the first eaten tile is cut out of the dish";
  }
}
