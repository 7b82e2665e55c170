#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/SafeFileWriter.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using engine::DataFolder;
using engine::DataFolderDef;
using testing_support::TempFolder;
using testing_support::WriteFileText;

namespace {

using Variables = std::map<std::string, std::string>;

// The lambda keeps a reference to the map and hands out pointers into its strings, so the map must
// outlive the environment and stay unchanged. An absent name gives nullptr, as getenv does, while
// a name set to nothing gives an empty string; the table needs both.
DataFolder::Environment Fake(const Variables& variables) {
  return [&variables](const char* name) -> const char* {
    auto it = variables.find(name);
    return it != variables.end() ? it->second.c_str() : nullptr;
  };
}

}  // namespace

TEST(DataFolder, TheCommandLineThenTheVariableThenXdgThenHomeChooseTheFolder) {
  struct Case {
    const char* what;
    std::string overrideDir;
    Variables variables;
    std::string expected;
  };
  const std::string cwd = std::filesystem::current_path().string();
  // The override folder and the variable are used without the app folder name, while the XDG and
  // HOME folders get it appended: "/xdg" becomes "/xdg/mygame". A relative override is resolved
  // against the working directory and its ".." folded away, so "saves/../data" ends as cwd plus
  // "/data".
  const Case cases[] = {
      {"command line wins",
       "/saves/here",
       {{"GAME_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
       "/saves/here"},
      {"relative command line", "saves/../data", {}, cwd + "/data"},
      {"variable",
       "",
       {{"GAME_DATA_DIR", "/env/dir/"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
       "/env/dir/"},
      {"empty variable is unset", "", {{"GAME_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/mygame"},
      {"xdg", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/mygame"},
      {"relative xdg is ignored",
       "",
       {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/p"}},
       "/home/p/.local/share/mygame"},
      {"home", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/mygame"},
  };
  DataFolderDef def{.appFolderName = "mygame", .overrideDir = "", .overrideVariable = "GAME_DATA_DIR"};
  for (const Case& c : cases) {
    def.overrideDir = c.overrideDir;
    DataFolder::Location where = DataFolder::Locate(def, Fake(c.variables));
    EXPECT_EQ(where.path.string(), c.expected) << c.what;
    EXPECT_TRUE(where.error.empty()) << c.what;
  }
  Variables none;
  // Clearing the override keeps this last check independent of which table row ran last.
  def.overrideDir.clear();
  DataFolder::Location nowhere = DataFolder::Locate(def, Fake(none));
  EXPECT_TRUE(nowhere.path.empty());
  EXPECT_NE(nowhere.error.find("HOME"), std::string::npos) << nowhere.error;
}

TEST(DataFolder, IsCreatedOnFirstUseWithItsParents) {
  TempFolder temp;
  DataFolder folder(temp / "a/b/mygame");
  EXPECT_FALSE(std::filesystem::exists(folder.root()));
  std::string error;
  ASSERT_TRUE(folder.Ensure(&error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder.root()));
  EXPECT_EQ(folder.PathOf("save.json"), temp / "a/b/mygame/save.json");
  // A second call on a folder that already exists must succeed as well.
  ASSERT_TRUE(folder.Ensure(&error)) << error;
  // Deleted behind the game's back: made again.
  std::filesystem::remove_all(temp / "a");
  ASSERT_TRUE(folder.Ensure(&error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder.root()));
}

TEST(DataFolder, AFolderThatCannotBeMadeGivesOneSentenceNamingIt) {
  TempFolder temp;
  WriteFileText(temp / "file", "in the way");
  // The first root is itself a regular file, the second needs that file as its parent directory,
  // so creation is blocked in two different places.
  for (const auto& root : {temp / "file", temp / "file/mygame"}) {
    DataFolder folder(root);
    std::string error;
    EXPECT_FALSE(folder.Ensure(&error)) << root;
    EXPECT_NE(error.find(root.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_FALSE(DataFolder({}).Ensure());
}

TEST(DataFolder, FirstUseClearsWhatACrashedWriteLeftBehind) {
  TempFolder temp;
  WriteFileText(temp / "save.json", "kept");
  WriteFileText(temp / ".save.json.partial-save-a1B2c3", "half a fi");
  WriteFileText(temp / ".notes.txt.tmp-abc123", "another program's");
  DataFolder folder(temp.path());
  ASSERT_TRUE(folder.Ensure());
  // Only the name carrying the ".partial-save-" marker goes; the finished save and the ".tmp-"
  // file stay.
  EXPECT_EQ(temp.Entries(), (std::vector<std::string>{".notes.txt.tmp-abc123", "save.json"}));
}

TEST(DataFolder, GameCodeFindsTheEnginesFolder) {
  TempFolder temp;
  testing_support::TestWorld world;
  // This has to be asked before AddModule, since adding the module is what makes Current return a
  // folder.
  EXPECT_EQ(DataFolder::Current(), nullptr);
  DataFolder& folder = world.engine().AddModule<DataFolder>(temp.path());
  EXPECT_EQ(DataFolder::Current(), &folder);
}
