#pragma once

#include <string>
#include <vector>

class GameTables;
namespace engine {
class Scene;
}

namespace scenes {

// "Load": the loading screen that opens the game and moves on to "Main".
void BuildLoadScene(engine::Scene& scene, GameTables& tables);
// The atlases the loading screen draws from on a screen `screenHeight` pixels high (0: not known
// yet, taken as a large one).
std::vector<std::string> LoadScenePictures(int screenHeight);
// Those of them its first frame draws: the background and the spinner (the emblem and the title
// are still transparent then).
std::vector<std::string> LoadSceneFirstFramePictures(int screenHeight);
// The atlases "Main" draws from in its first second: the loading screen reads them ahead (the
// pages of panels opened later are read when first drawn).
std::vector<std::string> MainScenePictures();
// "Main": the main menu with its start page, level list and panels.
void BuildMainScene(engine::Scene& scene, GameTables& tables);

}  // namespace scenes
