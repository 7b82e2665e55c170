#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Named sprites cut from one picture. The picture "Food/Dishes" (Food/Dishes.png) may have a
// description beside it, "Food/Dishes.atlas.json":
//   {"pixelsPerUnit": 100,
//    "sprites": {"egg": {"rect": [x, y, w, h], "pivot": [0.5, 0.5]}, ...}}
// with rects in pixels, y down from the top. Without one the atlas holds one sprite, the whole
// picture, named after the file. Several atlases may share one picture (a page), so that what
// they hold draws in one batch: the description then names it, {"page": "Pages/Table", ...},
// and the rects are on that page.
class SpriteAtlas {
 public:
  // Null (with a log line) when the picture can't be read; a broken description is reported
  // and the picture is kept as one sprite. Parsed atlases are kept by the files they were read
  // from (description and page, with their sizes and times), so asking again for an atlas costs
  // a look-up, while another assets folder or a rewritten file is read afresh.
  static std::shared_ptr<SpriteAtlas> Load(const std::string& resourcePath);
  // Lets go of the kept atlases that nothing uses any more (no sprite of theirs is held outside
  // the atlas), so their pictures can go; the renderer does this once a scene has loaded.
  static void ForgetUnused();
  // Lets go of every kept atlas.
  static void ForgetAll();
  // Atlases kept now.
  static std::size_t keptCount();

  // The sprite of that name, or null after a warning.
  std::shared_ptr<Sprite> Get(std::string_view name) const;
  // The sprite of that name, or null (nothing is logged).
  std::shared_ptr<Sprite> Find(std::string_view name) const;
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
  // The resource path it was loaded by ("Food/Dishes").
  const std::string& name() const { return name_; }
  const std::shared_ptr<const Texture>& texture() const { return texture_; }

  // Cuts a sprite into columns × rows equal sprites, the top row first and left to right in a
  // row, each with its pivot in its centre and the source's pixels per unit.
  static std::vector<std::shared_ptr<Sprite>> Slice(const Sprite& whole, int columns, int rows);

 private:
  // Reads the atlas; `page` is set to the resource path of the picture its sprites are on.
  static std::shared_ptr<SpriteAtlas> Parse(const std::string& resourcePath,
                                            const std::filesystem::path& description, std::string* page);
  bool InUse() const;

  std::string name_;
  std::shared_ptr<const Texture> texture_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
