/*
 * Tests how Editor_refresh_modle cuts a dish picture into a grid of refresh_tile objects and how
 * eating uses them up. The Cutter fixture builds the scene, and a test then calls
 * Inite_refreshment_single to fill refresh_tiles before it eats anything. Each Eat_refreshment
 * takes the next tile off that list and switches its mask on, and one call beyond the last tile
 * hides the dish. Further tests cover cutting twice, the tile's own flag, and a layout that shows
 * one slice per tile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "food/Editor_refresh_modle.h"
#include "food/refresh_tile.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Owns a world with a single cutter object. The raw pointers lead into that world's scene, so they
// are valid only while the fixture lives.
struct Cutter {
  TestWorld world;
  Editor_refresh_modle* cutter = nullptr;
  engine::SpriteRenderer* picture = nullptr;

  Cutter(int row, int col, int width, int height, Vector3 scale = {1.0f, 1.0f, 1.0f}) {
    world.LoadScene("Dish", [&](engine::Scene& s) {
      GameObject& o = s.CreateRoot("Cutter");
      o.transform().SetLocalScale(scale);
      picture = &o.AddComponent<engine::SpriteRenderer>();
      cutter = &o.AddComponent<Editor_refresh_modle>();
      // Row is the number of tiles across and Col the number of rows down: 3 and 2 give three x
      // positions on two heights.
      cutter->Row = row;
      cutter->Col = col;
      cutter->Pixle_per_Unit = 100;
      cutter->resSP =
          engine::Sprite::Create({.texture = engine::Texture::Solid(width, height, 90, 60, 30, 255, "dish")});
      // The callback gives a tile object its mask and renderer and links both to the refresh_tile.
      cutter->sprite_prefab = {"Tile", [](GameObject& t) {
                                 refresh_tile& tile = t.AddComponent<refresh_tile>();
                                 tile.mask = &t.AddComponent<engine::SpriteMask>();
                                 tile.sprite_modle = &t.AddComponent<engine::SpriteRenderer>();
                               }};
    });
  }
  // Positions are local to the cutter and keep the list's order, so a test checks place and
  // sequence together.
  std::vector<Vector3> TilePositions() const {
    std::vector<Vector3> out;
    for (const auto& t : cutter->refresh_tiles) out.push_back(t->transform().localPosition());
    return out;
  }
};

}  // namespace

TEST(Editor_refresh_modle, CutsACentredGridTopRowFirstAndEatsItInThatOrder) {
  struct Case {
    int row, col, width, height;
    Vector3 scale;
    // Tile size in units: pixels / count / 100, times the scale on that axis. In the second case
    // 50 / 1 / 100 × 4 = 2.0 high.
    float widthGap, heightGap;
    // Steps of one gap, centred on zero: three tiles a gap of 1.0 apart sit at -1, 0 and 1, and
    // two at -0.5 and 0.5.
    std::vector<Vector3> positions;
  };
  const Case cases[] = {
      {3,
       2,
       300,
       200,
       {1.0f, 1.0f, 1.0f},
       1.0f,
       1.0f,
       {{-1.0f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.5f}, {-1.0f, -0.5f}, {0.0f, -0.5f}, {1.0f, -0.5f}}},
      {2, 1, 100, 50, {2.0f, 4.0f, 1.0f}, 1.0f, 2.0f, {{-0.5f, 0.0f}, {0.5f, 0.0f}}},
      {1, 3, 60, 150, {1.0f, 1.0f, 1.0f}, 0.6f, 0.5f, {{0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, -0.5f}}},
      {0, 2, 100, 100, {1.0f, 1.0f, 1.0f}, INFINITY, 0.5f, {}},  // no columns: empty rows
      {2, 0, 100, 100, {1.0f, 1.0f, 1.0f}, 0.5f, INFINITY, {}},  // no rows: nothing laid out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " x " + std::to_string(c.col));
    Cutter t(c.row, c.col, c.width, c.height, c.scale);
    t.cutter->Inite_refreshment_single();
    EXPECT_TRUE(t.world.LogContains(engine::LogLevel::Info, "Inite_refreshment_single"));
    EXPECT_EQ(t.picture->sprite, t.cutter->resSP);
    // A count of zero has no finite gap to compare, so INFINITY in the table turns this check off.
    if (std::isfinite(c.widthGap)) {
      EXPECT_FLOAT_EQ(t.cutter->Width_gap, c.widthGap);
    }
    if (std::isfinite(c.heightGap)) {
      EXPECT_FLOAT_EQ(t.cutter->Height_gap, c.heightGap);
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists.
    ASSERT_EQ(t.TilePositions().size(), c.positions.size());
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      EXPECT_NEAR(t.TilePositions()[i].x, c.positions[i].x, 1e-5f) << "tile " << i;
      EXPECT_NEAR(t.TilePositions()[i].y, c.positions[i].y, 1e-5f) << "tile " << i;
      // Tiles take over the cutter's scale, as the (2, 4, 1) case shows.
      EXPECT_EQ(t.cutter->refresh_tiles[i]->transform().localScale(), c.scale);
      EXPECT_FALSE(t.cutter->refresh_tiles[i]->mask->enabled()) << "masks start off";
    }
    // Eating goes through the list in layout order, each piece switching one mask on.
    std::vector<engine::Ref<refresh_tile>> laidOut = t.cutter->refresh_tiles;
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
      t.cutter->Eat_refreshment();
      // After piece i, tiles 0 to i are masked and the later ones are not.
      for (std::size_t k = 0; k < laidOut.size(); ++k) EXPECT_EQ(laidOut[k]->on_mask, k <= i);
    }
  }
}

TEST(Editor_refresh_modle, APieceMoreThanTheTilesHidesTheWholeDish) {
  // Two tiles: two pieces leave the picture showing, and the third finds the list empty and hides
  // it.
  Cutter t(2, 1, 200, 100);
  t.cutter->Inite_refreshment_single();
  t.cutter->Eat_refreshment();
  t.cutter->Eat_refreshment();
  EXPECT_TRUE(t.picture->enabled());
  t.cutter->Eat_refreshment();
  // The tiles stay in the scene as children and are only made inactive.
  for (const auto& child : t.cutter->gameObject().children()) EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(t.picture->enabled()) << "the picture goes with its tiles";
  t.cutter->Eat_refreshment();  // again: nothing else happens
  EXPECT_TRUE(t.cutter->refresh_tiles.empty());
}

TEST(Editor_refresh_modle, CuttingTwiceKeepsTheFirstTilesInTheSceneButOnlyTheSecondInTheList) {
  Cutter t(2, 2, 200, 200);
  t.cutter->Inite_refreshment_single();
  t.cutter->Inite_refreshment_single();
  EXPECT_EQ(t.cutter->gameObject().children().size(), 8u);
  ASSERT_EQ(t.cutter->refresh_tiles.size(), 4u);
  // The first cut holds sibling places 0 to 3, so the second cut's first tile stands at 4.
  EXPECT_EQ(t.cutter->refresh_tiles.front()->gameObject().siblingIndex(), 4);
}

TEST(refresh_tile, OnMaskSwitchesOnceAndInitSwitchesOff) {
  Cutter t(1, 1, 100, 100);
  t.cutter->Inite_refreshment_single();
  refresh_tile& tile = *t.cutter->refresh_tiles.front();
  tile.On_mask();
  // The mask changes behind the tile's back while on_mask stays true, so the next On_mask has
  // nothing to do.
  tile.mask->SetEnabled(false);  // someone else switched it off
  tile.On_mask();
  EXPECT_FALSE(tile.mask->enabled()) << "an already masked tile changes nothing";
  tile.inite_tile(t.cutter->resSP);
  EXPECT_FALSE(tile.on_mask);
  EXPECT_EQ(tile.sprite_modle->sprite, t.cutter->resSP);
}

TEST(Editor_refresh_modle, APicturePerTileLayoutShowsTheSlicesInRowOrder) {
  Cutter t(3, 2, 300, 200);
  t.cutter->Inite_refreshment_single();
  // Cut with the same counts as the grid, so there is one slice for each of its six places.
  auto slices = engine::SpriteAtlas::Slice(*t.cutter->resSP, 3, 2);
  t.cutter->SetSlices(slices);
  t.cutter->Combie_sprite();
  // Laid out after the mask grid, on the same gaps.
  ASSERT_EQ(t.cutter->refresh_tiles.size(), 12u);
  // Entries 0 to 5 are the mask tiles from the first layout, hence the offset of 6.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(t.cutter->refresh_tiles[6 + i]->sprite_modle->sprite, slices[i]);
    EXPECT_FALSE(t.cutter->refresh_tiles[6 + i]->on_mask);
  }
  // The last entry is the right-hand tile of the lower row, the same place as in the mask grid.
  EXPECT_EQ(t.cutter->refresh_tiles[11]->transform().localPosition(), (Vector3{1.0f, -0.5f, 0.0f}));
}
