#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Sprite;
}
class refresh_tile;

// Cuts a side dish into a grid of masked tiles, `Row` across and `Col` down, centred on its
// object, and hides one tile per piece eaten: the top row first, each row from the left. The
// cutting runs when the dish template is built; play only eats.
class Editor_refresh_modle : public engine::Component {
 public:
  int Row = 1;  // tiles across the picture (x)
  int Col = 1;  // tiles down the picture (y)
  int Pixle_per_Unit = 100;
  float Width_gap = 0.0f;        // tile spacing along x, local units; set by the cutting
  float Height_gap = 0.0f;       // tile spacing along y
  std::string sprite_path;       // where the slices come from when the template is authored
  engine::Prefab sprite_prefab;  // one tile
  std::vector<engine::Ref<refresh_tile>> refresh_tiles;  // tiles still to be eaten, in eating order
  std::shared_ptr<engine::Sprite> resSP;                 // the whole dish picture

  // Shows `resSP` on this object and lays a grid of mask tiles over it.
  void Inite_refreshment_single();
  void File_Mask();
  // Lays a grid of tiles that each show one slice (`SetSlices`), Row × Col in row order.
  void Combie_sprite();
  void Eat_refreshment();
  // Hides every direct child and the picture.
  void Clear_Refreshment();
  void Inite_refreshment();

  void SetSlices(std::vector<std::shared_ptr<engine::Sprite>> slices) { slie_sprite = std::move(slices); }

  void Inspect(engine::Inspector& inspector) const override;

 private:
  void LayOut(bool withSlices);

  std::vector<std::shared_ptr<engine::Sprite>> slie_sprite;
};
