#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace scenes {

// Registers every scene of the game in build order.
void RegisterGameScenes(engine::SceneManager& scenes);
// The scene a normal launch starts in.
std::string FirstScene();

}  // namespace scenes
