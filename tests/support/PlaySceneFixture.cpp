/*
 * Starts the real play scene in a test world and gives tests short ways to its objects. The data
 * folder, assets directory and tables are set up before the scene is started, and the opening is
 * stepped through last. The accessors look their object up on each call and dereference it
 * unchecked, so they need a running play scene.
 */
#include "support/PlaySceneFixture.h"

#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/storage/DataFolder.h"
#include "scenes/GamePlayScene.h"
#include "screens/GamePlayUIController.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"

namespace testing_support {

PlaySceneFixture::PlaySceneFixture(const std::string& level, bool chinese) {
  world.engine().AddModule<engine::DataFolder>(folder.path());
  engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  tables.Import(GameTables::DefaultDataDir());
  world.AddScene("GamePlay", [this, level, chinese](engine::Scene& s) {
    scenes::BuildGamePlayScene(s, tables, scenes::GameStart{.level = level, .isCN = chinese});
  });
  world.engine().Start("GamePlay");
  world.StepSeconds(2.3);  // the opening
}

PlayerController& PlaySceneFixture::diner() { return *GamePlayManager::Instance()->playerController; }

GamePlayManager& PlaySceneFixture::session() { return *GamePlayManager::Instance(); }

GamePlayUIController& PlaySceneFixture::screens() {
  return *engine::FindObjectOfType<GamePlayUIController>();
}

// The lookup gives a const row; the cast lets a test write into that same row, not a copy.
PlayerData& PlaySceneFixture::row() { return const_cast<PlayerData&>(*diner().GetPlayerDataByLevelName()); }

void PlaySceneFixture::Bite() {
  world.TapKey(engine::KeyCode::A);
  world.Step(2);
}

}  // namespace testing_support
