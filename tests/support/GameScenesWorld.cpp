/*
 * Sets up the data folder and asset folder, then imports the tables and registers the game's
 * scenes with them. If the import fails, no scene is registered, so tests check tablesRead before
 * starting one.
 */
#include "support/GameScenesWorld.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/storage/DataFolder.h"

namespace testing_support {

GameScenesWorld::GameScenesWorld(const scenes::GameStart& start, std::unique_ptr<engine::AudioBackend> audio)
    : world(1, 1.0 / 60.0, std::move(audio)) {
  world.engine().AddModule<engine::DataFolder>(folder.path());
  engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  tablesRead = tables.Import(GameTables::DefaultDataDir());
  if (tablesRead) scenes::RegisterGameScenes(world.engine().scenes(), tables, start);
}

}  // namespace testing_support
