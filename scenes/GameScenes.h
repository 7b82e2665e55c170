#pragma once

#include <string>

class GameTables;
namespace engine {
class SceneManager;
}

namespace scenes {

// Registers every scene of the game in build order. The scenes use `tables` for the whole run.
void RegisterGameScenes(engine::SceneManager& scenes, GameTables& tables);
// The scene a normal launch starts in.
std::string FirstScene();

}  // namespace scenes
