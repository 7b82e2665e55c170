#pragma once

#include <string>

#include "scenes/GameScenes.h"
#include "session/GameTables.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace testing_support {

// A test world that holds the game's real scenes, tables and art, with a fresh data folder:
// `world.engine().Start("Main")` (or "Load", "GamePlay") builds a scene as the game would.
struct GameScenesWorld {
  TempFolder folder;
  GameTables tables;  // outlives the world: its scenes read it to the end
  TestWorld world;
  bool tablesRead = false;

  explicit GameScenesWorld(const scenes::GameStart& start = {},
                           std::unique_ptr<engine::AudioBackend> audio = nullptr);
};

}  // namespace testing_support
