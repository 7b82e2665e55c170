/*
 * Builds side dishes as a physics body with a child that draws the picture and cuts it with mask
 * tiles. The kind decides the name, the picture and the grid; the grid and picture size give the
 * cell size, from which the tile prefab is made. DishKindOfLevel supplies a kind for a level
 * number, and DishPrefabs applies it to each level.
 */
#include "scenes/DishPrefabs.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "food/Editor_refresh_modle.h"
#include "food/Refreshment.h"
#include "food/refresh_tile.h"

namespace scenes {
namespace {

// The dish draws over the grains and under the bowl's front, on the "Food" layer.
constexpr const char* kFoodLayer = "Food";
// The picture's renderer and the tiles' mask range both use this order; if they came apart, the
// masks would no longer cut the dish.
constexpr int kOrderDish = 20;
constexpr int kPixelsPerUnit = 100;

// One tile: a mask the size of a grid cell (a pixel larger each way, so neighbouring cells leave
// no seam), acting only on the dish picture's sorting slot.
engine::Prefab TilePrefab(int width, int height) {
  // Made once per tile prefab and shared by its tiles through the captured pointer. An 80-pixel
  // cell gets an 82-pixel mask, 0.82 world units wide.
  auto mask = engine::Sprite::Create(
      {.texture = engine::Texture::Solid(width + 2, height + 2, 255, 255, 255, 255, "tile"),
       .pixelsPerUnit = static_cast<float>(kPixelsPerUnit),
       .name = "tile"});
  return {"refresh_tile", [mask](engine::GameObject& t) {
            auto& shape = t.AddComponent<engine::SpriteMask>();
            shape.sprite = mask;
            shape.isCustomRangeActive = true;
            shape.backSortingLayerName = kFoodLayer;
            // With the dish at order 20 the range goes from 19 to 20, which keeps the masks off
            // sprites at other orders.
            shape.backSortingOrder = kOrderDish - 1;
            shape.frontSortingLayerName = kFoodLayer;
            shape.frontSortingOrder = kOrderDish;
            t.AddComponent<refresh_tile>().mask = &shape;
          }};
}

}  // namespace

DishGrid DishGridOf(refresh_type kind) {
  switch (kind) {
    case refresh_type::老干妈: return {2, 2};
    case refresh_type::汉堡肉: return {3, 2};
    case refresh_type::纳豆: return {2, 2};
    case refresh_type::鸡蛋: return {3, 2};
    case refresh_type::烧鸟串: return {4, 1};  // four pieces along the stick
    case refresh_type::馒头: return {2, 2};
  }
  // Reached only by a value outside the listed kinds, which gets a single uncut tile.
  return {};
}

engine::Prefab DishPrefab(refresh_type kind) {
  // The enum's value is the index, so the name list must keep the enum's order. The same name
  // picks the sprite in the atlas.
  std::string name(kRefreshTypeNames[static_cast<int>(kind)]);
  return {"Refresh_" + name, [kind, name](engine::GameObject& root) {
            auto atlas = engine::SpriteAtlas::Load("Food/Dishes");
            std::shared_ptr<engine::Sprite> picture = atlas != nullptr ? atlas->Get(name) : nullptr;
            // Without a picture the body still needs a size: this one gives a collider of 2.04 by
            // 1.02 units.
            engine::Vector2 size = picture != nullptr ? picture->size() : engine::Vector2{2.4f, 1.7f};

            // Level on the heap: a dish that tumbled would show its tiles askew.
            root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{.fixedRotation = true});
            root.AddComponent<engine::BoxCollider2D>(engine::BoxColliderDef{
                .size = {size.x * 0.85f, size.y * 0.6f}, .collider = {.friction = 0.8f}});
            auto& dish = root.AddComponent<Refreshment>();

            engine::GameObject& cutterObject = root.CreateChild("Editor_refresh_modle");
            auto& renderer = cutterObject.AddComponent<engine::SpriteRenderer>();
            renderer.sortingLayerName = kFoodLayer;
            renderer.sortingOrder = kOrderDish;
            // The picture shows where no mask lies, so a tile's mask removes its piece instead of
            // revealing it.
            renderer.maskInteraction = engine::MaskInteraction::VisibleOutsideMask;
            auto& cutter = cutterObject.AddComponent<Editor_refresh_modle>();
            DishGrid grid = DishGridOf(kind);
            cutter.Row = grid.row;
            cutter.Col = grid.col;
            cutter.Pixle_per_Unit = kPixelsPerUnit;
            cutter.sprite_path = "Food/Dishes/" + name;
            cutter.resSP = picture;
            // Row counts tiles across, so it divides the width, and col the height. A picture 240
            // pixels wide cut 3 across gives cells of 80; a remainder is dropped. The 1 stands in
            // when there is no picture.
            int cellWidth = picture != nullptr ? static_cast<int>(picture->rect().width) / grid.row : 1;
            int cellHeight = picture != nullptr ? static_cast<int>(picture->rect().height) / grid.col : 1;
            cutter.sprite_prefab = TilePrefab(cellWidth, cellHeight);
            // Keep this call after the assignments above, so the grid, picture and tile prefab are
            // set when it runs.
            cutter.Inite_refreshment_single();
            dish.refresh_editor = &cutter;
          }};
}

refresh_type DishKindOfLevel(int level) {
  static constexpr refresh_type kKinds[kRiceLevelCount] = {refresh_type::鸡蛋,   refresh_type::汉堡肉,
                                                           refresh_type::纳豆,   refresh_type::老干妈,
                                                           refresh_type::烧鸟串, refresh_type::馒头};
  // Out-of-range levels take the nearest end: -1 gives the first kind.
  return kKinds[std::clamp(level, 0, kRiceLevelCount - 1)];
}

std::array<engine::Prefab, kRiceLevelCount> DishPrefabs() {
  std::array<engine::Prefab, kRiceLevelCount> out;
  // Goes by the fixed list above and reads no tuning row.
  for (int i = 0; i < kRiceLevelCount; ++i) out[static_cast<std::size_t>(i)] = DishPrefab(DishKindOfLevel(i));
  return out;
}

}  // namespace scenes
