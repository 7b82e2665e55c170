#pragma once

#include <optional>
#include <string>
#include <vector>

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
// The picture pages a scene draws as it opens, on a screen `screenHeight` pixels high (0: not
// known), to be read while the window opens (only the loading screen's and the menu's are listed:
// the other scenes are reached from them).
struct OpeningPictures {
  std::vector<std::string> firstFrame;  // what its first frame draws: read from the launch on
  // What it draws from its next frames on: read once the window is open, beside the making of
  // its renderer, so that the window's opening shares the machine with the first frame's pages
  // only.
  std::vector<std::string> soon;
};
OpeningPictures FirstScreenPictures(const std::string& scene, int screenHeight);

}  // namespace scenes
