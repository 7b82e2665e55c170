#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace scenes {

// A named sprite of one of the game's atlases ("UI/Game", "clock_badge"), or null when that
// atlas has not been drawn yet; atlases are read once per run.
std::shared_ptr<engine::Sprite> ArtSprite(const std::string& atlas, const std::string& sprite);

}  // namespace scenes
