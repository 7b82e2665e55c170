/*
 * Lays a grid of tile objects over a dish picture and takes them away piece by piece.
 * Inite_refreshment_single derives the tile spacing from the picture and builds mask tiles;
 * Combie_sprite builds tiles that show slices. Both go through LayOut, which fills refresh_tiles
 * in the order Eat_refreshment later consumes it from the front.
 */
#include "food/Editor_refresh_modle.h"

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "food/refresh_tile.h"

void Editor_refresh_modle::Inite_refreshment_single() {
  engine::Log("Inite_refreshment_single");
  refresh_tiles.clear();
  if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->sprite = resSP;
  float width = resSP != nullptr ? resSP->rect().width : 0.0f;
  float height = resSP != nullptr ? resSP->rect().height : 0.0f;
  engine::Vector3 scale = transform().localScale();
  // Pixels per tile, then units per tile: a picture 300 wide with Row 3, 100 pixels per unit and
  // scale 1 gives 1.0. Must come before File_Mask, which places the tiles by these gaps. Without a
  // picture the width is 0 and so is the gap.
  Width_gap = width / static_cast<float>(Row) / static_cast<float>(Pixle_per_Unit) * scale.x;
  Height_gap = height / static_cast<float>(Col) / static_cast<float>(Pixle_per_Unit) * scale.y;
  File_Mask();
}

void Editor_refresh_modle::File_Mask() { LayOut(false); }

// Uses the gaps as they stand, so they must be set beforehand.
void Editor_refresh_modle::Combie_sprite() { LayOut(true); }

void Editor_refresh_modle::LayOut(bool withSlices) {
  if (Col < 1 || !sprite_prefab.build) return;
  // Half the span between the first and last tile centres, which centres the grid: Row 3 with a
  // gap of 0.5 gives 0.5, so the columns sit at -0.5, 0 and 0.5.
  float offsetX = static_cast<float>(Row - 1) * Width_gap / 2.0f;
  float offsetY = static_cast<float>(Col - 1) * Height_gap / 2.0f;
  for (int i = 0; i < Col; ++i) {
    for (int j = 0; j < Row; ++j) {
      // Built here and adopted, so the cutting also works on a template not yet in a scene.
      engine::GameObject& tileObject = gameObject().AdoptChild(engine::BuildPrefab(sprite_prefab));
      refresh_tile* tile = tileObject.GetComponent<refresh_tile>();
      // Row-major: with Row 3, the last tile of the second row is 1 * 3 + 2 = 5. SetSlices must
      // deliver the slices in this order; a cell past their end gets null.
      std::size_t index = static_cast<std::size_t>(i * Row + j);
      if (tile != nullptr) {
        if (withSlices) {
          tile->inite_tile(index < slie_sprite.size() ? slie_sprite[index] : nullptr);
        } else {
          tile->inite_tile();
        }
      }
      tileObject.transform().SetLocalPosition(
          {static_cast<float>(j) * Width_gap - offsetX, offsetY - static_cast<float>(i) * Height_gap, 0.0f});
      tileObject.transform().SetLocalScale(transform().localScale());
      // Added even when the prefab has no refresh_tile, so the list keeps one entry per cell.
      // Eat_refreshment tests for the null.
      refresh_tiles.emplace_back(tile);
    }
  }
}

void Editor_refresh_modle::Eat_refreshment() {
  // Eating the last tile leaves the picture enabled; it is the call after that, with the list
  // empty, that hides everything. A 2 × 2 grid is cleared by the fifth call.
  if (refresh_tiles.empty()) {
    Clear_Refreshment();
    return;
  }
  if (refresh_tiles.front()) refresh_tiles.front()->On_mask();
  refresh_tiles.erase(refresh_tiles.begin());
}

void Editor_refresh_modle::Clear_Refreshment() {
  for (const auto& child : gameObject().children()) child->SetActive(false);
  // The picture on this object goes too: with its tiles hidden, their masks no longer cut it,
  // and an eaten-up dish must not come back whole.
  if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
}

// Does nothing but log; the grid comes from Inite_refreshment_single or Combie_sprite.
void Editor_refresh_modle::Inite_refreshment() { engine::Log("这个代码应该调不到的吧"); }

void Editor_refresh_modle::Inspect(engine::Inspector& inspector) const {
  inspector("Row", Row);
  inspector("Col", Col);
  inspector("Pixle_per_Unit", Pixle_per_Unit);
  inspector("Width_gap", Width_gap);
  inspector("Height_gap", Height_gap);
  inspector("sprite_path", sprite_path);
  inspector("sprite_prefab", sprite_prefab.name);
  inspector("slie_sprite", slie_sprite.size());
  inspector("refresh_tiles", refresh_tiles.size());
  inspector("resSP", resSP != nullptr ? resSP->name() : std::string());
}
