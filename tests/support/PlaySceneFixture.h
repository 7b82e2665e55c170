#pragma once

#include <string>

#include "session/GameTables.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

class GamePlayManager;
class GamePlayUIController;
class PlayerController;
struct PlayerData;

namespace testing_support {

// The real play scene of a level (as `--level` starts it, in the given language) on the fixed
// clock, stepped through the opening to the start of the meal.
struct PlaySceneFixture {
  TempFolder folder;
  GameTables tables;  // outlives the world: its scenes read it to the end
  TestWorld world;

  explicit PlaySceneFixture(const std::string& level = "简单", bool chinese = true);

  PlayerController& diner();
  GamePlayManager& session();
  GamePlayUIController& screens();
  // The level's tuning row, open to a test's changes.
  PlayerData& row();
  // One key press, then the bite it makes a frame later.
  void Bite();
};

}  // namespace testing_support
