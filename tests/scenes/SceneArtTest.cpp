#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "scenes/GameScenes.h"
#include "session/GameTables.h"
#include "support/GameScenesWorld.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// What the engine says when a scene asks for a picture, a sprite or an animation it cannot find.
bool IsMissingArt(const engine::LogEntry& entry) {
  if (entry.level == engine::LogLevel::Info) return false;
  for (const char* mark : {"Texture not found", "could not be read", "has no sprite named",
                           "atlas description", "skin", "animation", "Animator", "skeleton"}) {
    if (entry.message.find(mark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// Every scene of the game, built and run for a moment the way a player first sees it, finds every
// picture, sprite, skin and animation it asks for.
TEST(SceneArt, EverySceneFindsTheArtItAsksFor) {
  const struct {
    const char* name;
    const char* level;
  } cases[] = {{"Load", ""},         {"Main", ""},         {"GamePlay", "简单"}, {"GamePlay", "常规"},
               {"GamePlay", "猎奇"}, {"GamePlay", "疯狂"}, {"GamePlay", "炼狱"}, {"GamePlay", "登仙"}};
  for (const auto& [name, level] : cases) {
    SCOPED_TRACE(std::string(name) + " " + level);
    testing_support::GameScenesWorld game(scenes::GameStart{.level = level});
    ASSERT_TRUE(game.tablesRead);
    TestWorld& world = game.world;
    world.engine().Start(name);
    world.Step(10);
    std::vector<std::string> missing;
    for (const auto& entry : world.log()) {
      if (IsMissingArt(entry)) missing.push_back(entry.message);
    }
    EXPECT_TRUE(missing.empty()) << name << ": " << ::testing::PrintToString(missing);
  }
}
