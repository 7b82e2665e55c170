#include "scenes/ArtSprites.h"

#include <filesystem>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Textures.h"

namespace scenes {

std::shared_ptr<engine::Sprite> ArtSprite(const std::string& atlas, const std::string& sprite) {
  static std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> loaded;
  static unsigned generation = engine::Textures::generation();
  if (generation != engine::Textures::generation()) {
    loaded.clear();  // the pictures were let go: read them afresh, with the others
    generation = engine::Textures::generation();
  }
  auto it = loaded.find(atlas);
  if (it == loaded.end()) {
    std::shared_ptr<engine::SpriteAtlas> pages;
    // An atlas is its description (its sprites may lie on a page shared with other atlases),
    // or a bare picture.
    if (std::filesystem::exists(engine::Assets::Resolve(atlas + ".atlas.json")) ||
        std::filesystem::exists(engine::Assets::Resolve(atlas + ".png")))
      pages = engine::SpriteAtlas::Load(atlas);
    it = loaded.emplace(atlas, std::move(pages)).first;
  }
  return it->second ? it->second->Get(sprite) : nullptr;
}

}  // namespace scenes
