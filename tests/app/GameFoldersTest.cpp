/*
 * Checks where the game looks for its assets and tables, using a temporary folder tree and a
 * made-up environment. Each case gives the program's folder and some variables, and names the two
 * folders expected back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/GameFolders.h"
#include "support/TempFolder.h"

using app::GameFolders;
using testing_support::TempFolder;

TEST(GameFolders, TheEnvironmentThenTheInstalledLayoutThenTheSourceTree) {
  TempFolder temp;
  // An installed layout: share/carbcourt stands beside the program's bin folder. loose/bin below
  // has no such neighbour, so it has to fall back to the source tree.
  std::filesystem::path prefix = temp / "opt/cc";
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share/carbcourt/assets");
  std::filesystem::create_directories(prefix / "share/carbcourt/data");
  std::filesystem::create_directories(temp / "loose/bin");
  const std::filesystem::path source = "/src/cc";
  struct Case {
    const char* what;
    std::filesystem::path program;
    std::map<std::string, std::string> environment;
    std::filesystem::path assets;
    std::filesystem::path tables;
  };
  const Case cases[] = {
      {"installed", prefix / "bin", {}, prefix / "share/carbcourt/assets", prefix / "share/carbcourt/data"},
      {"a build folder", temp / "loose/bin", {}, source / "assets", source / "data"},
      {"the program's folder unknown", "", {}, source / "assets", source / "data"},
      {"variables win",
       prefix / "bin",
       {{"CARBCOURT_ASSETS_DIR", "/srv/a"}, {"CARBCOURT_GAME_DATA_DIR", "/srv/d"}},
       "/srv/a",
       "/srv/d"},
      {"an empty variable counts as unset",
       prefix / "bin",
       {{"CARBCOURT_ASSETS_DIR", ""}},
       prefix / "share/carbcourt/assets",
       prefix / "share/carbcourt/data"},
  };
  for (const Case& c : cases) {
    // Stands in for getenv: null for a variable that isn't set, but a pointer to "" for an empty
    // one, so the last case really tests the difference. The text belongs to the case and outlives
    // the call.
    auto environment = [&c](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    GameFolders folders = GameFolders::Find(c.program, source, environment);
    EXPECT_EQ(folders.assets, c.assets) << c.what;
    EXPECT_EQ(folders.tables, c.tables) << c.what;
  }
}
