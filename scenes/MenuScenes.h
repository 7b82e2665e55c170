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
// The atlases the loading screen draws from.
std::vector<std::string> LoadScenePictures();
// The atlases "Main" reads when it is built (the loading screen reads them ahead).
std::vector<std::string> MainScenePictures();
// "Main": the main menu with its start page, level list and panels.
void BuildMainScene(engine::Scene& scene, GameTables& tables);

}  // namespace scenes
