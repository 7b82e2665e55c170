#pragma once

#include "scenes/GameScenes.h"

class GameTables;
namespace engine {
class Scene;
}

namespace scenes {

// The play scene: camera and table, the diner with its bowl and side dish, the screens, the
// hidden court and the session manager that ties them together.
void BuildGamePlayScene(engine::Scene& scene, GameTables& tables, const GameStart& start = {});

}  // namespace scenes
