#pragma once

#include <optional>
#include <string>

class GameTables;
namespace engine {
class SceneManager;
}

namespace scenes {

// How a run starts, from the command line: the level to play (empty: the default one) and the
// language (none: the saved one).
struct GameStart {
  std::string level;
  std::optional<bool> isCN;
};

// Registers every scene of the game in build order. The scenes use `tables` for the whole run.
void RegisterGameScenes(engine::SceneManager& scenes, GameTables& tables, const GameStart& start = {});
// The scene a normal launch starts in.
std::string FirstScene();

}  // namespace scenes
