/*
 * Checks how level progress is kept in a JSON file: built from the level table on first launch,
 * changed as levels are completed, and protected when the file is damaged, can't be read or can't
 * be written. ArchiveFixture adds the data folder, imports the table and then loads a scene with
 * the archive component, in that order, because the component needs both when it starts. Tests
 * that plant a file first hold back the start and call Start themselves. When the disk fails,
 * progress is expected to go on in memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SafeFileWriter.h"
#include "engine/storage/StoredFile.h"
#include "persistence/SOData_MapData.h"
#include "persistence/System_Archive.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using testing_support::ReadFileText;
using testing_support::TempFolder;
using testing_support::TestWorld;
using testing_support::WriteFileText;

namespace {

const char* kFile = "ArchiveData_MapData.json";

// A data folder, a three-level table and the archive component on "Map", as the game lays it out.
struct ArchiveFixture {
  // Declared first, so the folder exists before the constructor passes its path on and is
  // destroyed after the world that uses it.
  TempFolder folder;
  TestWorld world;
  // The first level starts open and leads to both others. Successors are joined with an underscore
  // in one field, and the last level has none.
  SOData_MapData table{engine::TextAsset{"levels.csv",
                                         "mapIndex,mapName,nextMaps,isUnlocked\n"
                                         "0,简单,常规_猎奇,1\n"
                                         "1,常规,猎奇,0\n"
                                         "2,猎奇,,0"}};
  // Owned by the scene and null until Start has run.
  System_ArchiveData_MapData* archive = nullptr;

  // `dataFolder`: where the data folder is, when not in `folder`.
  explicit ArchiveFixture(bool start = true, const std::filesystem::path& dataFolder = {}) {
    // Has to come before the scene is loaded, since the archive looks for its file in this folder
    // as it starts.
    world.engine().AddModule<engine::DataFolder>(dataFolder.empty() ? folder.path() : dataFolder);
    table.Import();
    // Passing false leaves time to put a file in the folder before the archive first looks for
    // one.
    if (start) Start();
  }
  void Start() {
    // The table is handed over inside the callback, before the component starts; by the time
    // LoadScene returns, the file has been read or written.
    world.LoadScene("S", [this](engine::Scene& s) {
      archive = &s.CreateRoot("Map").AddComponent<System_ArchiveData_MapData>();
      archive->data_MapData = &table;
    });
  }
  std::string FileText() const { return ReadFileText(folder / kFile); }
  // Dereferences the lookup without a check, so the name must be one the archive holds.
  GameMapData Level(const std::string& name) const { return *archive->GetData_MapDataByName(name); }
};

}  // namespace

// Compares the whole text, so key order, spacing and unescaped Chinese names all count: a renamed
// or moved field breaks this test as it would break saves already on disk.
TEST(Archive, FirstLaunchWritesTheLevelTableAsCompactJsonInDeclaredOrder) {
  ArchiveFixture f;
  EXPECT_EQ(
      f.FileText(),
      R"({"maps":[)"
      R"({"mapIndex":0,"mapName":"简单","nextMaps":["常规","猎奇"],"isUnlocked":true,"isComplete":false,"isGetBounty":false,"highestScore":0},)"
      R"({"mapIndex":1,"mapName":"常规","nextMaps":["猎奇"],"isUnlocked":false,"isComplete":false,"isGetBounty":false,"highestScore":0},)"
      R"({"mapIndex":2,"mapName":"猎奇","nextMaps":[],"isUnlocked":false,"isComplete":false,"isGetBounty":false,"highestScore":0}],)"
      R"("currentUnlockedMaxLevelIndex":0,"isCNLanuge":true})");
  // A missing file is normal on first launch and must not be logged as a problem.
  EXPECT_TRUE(f.world.log().empty());
}

TEST(Archive, CompletionFinishesTheLevelAndOpensItsSuccessors) {
  ArchiveFixture f;
  f.archive->SetData_CompleteLevel("简单", 1);
  GameMapData easy = f.Level("简单");
  // Finishing a level also closes it: isUnlocked goes back to false and isComplete carries the
  // result.
  EXPECT_FALSE(easy.isUnlocked);
  EXPECT_TRUE(easy.isComplete);
  EXPECT_EQ(easy.highestScore, 1);
  EXPECT_TRUE(f.Level("常规").isUnlocked);
  EXPECT_TRUE(f.Level("猎奇").isUnlocked);
  // Despite its name the value counts finished levels: two levels opened here, but it rises by
  // one.
  EXPECT_EQ(f.archive->LoadData().currentUnlockedMaxLevelIndex, 1);

  // Again: nothing new, the count stays, the score only rises.
  std::string before = f.FileText();
  // The same level with the same score must leave the file text unchanged, so the count isn't
  // raised twice.
  f.archive->SetData_CompleteLevel("简单", 1);
  EXPECT_EQ(f.FileText(), before);
  f.archive->SetData_CompleteLevel("简单", 3);
  EXPECT_EQ(f.Level("简单").highestScore, 3);
  f.archive->SetData_CompleteLevel("简单", 2);
  EXPECT_EQ(f.Level("简单").highestScore, 3);
  EXPECT_EQ(f.archive->LoadData().currentUnlockedMaxLevelIndex, 1);
}

// Without a check for completion, finishing 常规 would set isUnlocked on 猎奇 again. The count reaches
// 3 because three different levels were finished.
TEST(Archive, AFinishedSuccessorIsNotReopened) {
  ArchiveFixture f;
  f.archive->SetData_CompleteLevel("简单", 1);
  f.archive->SetData_CompleteLevel("猎奇", 1);
  f.archive->SetData_CompleteLevel("常规", 1);  // lists 猎奇, which is finished
  GameMapData wild = f.Level("猎奇");
  EXPECT_TRUE(wild.isComplete);
  EXPECT_FALSE(wild.isUnlocked);
  EXPECT_EQ(f.archive->LoadData().currentUnlockedMaxLevelIndex, 3);
}

// An unknown name is ignored on writing and gives an empty result on reading, so callers must test
// the lookup before using it.
TEST(Archive, UnknownNamesChangeNothingAndFindNothing) {
  ArchiveFixture f;
  std::string before = f.FileText();
  f.archive->SetData_CompleteLevel("满汉全席", 1);
  EXPECT_EQ(f.FileText(), before);
  EXPECT_FALSE(f.archive->GetData_MapDataByName("满汉全席"));
  EXPECT_FALSE(f.archive->GetData_MapDataByName("简单 ")) << "names compare exactly";
}

TEST(Archive, LanguageIsWrittenButEveryLaunchStartsInChinese) {
  ArchiveFixture f;
  f.archive->SetDataLanuge(false);
  EXPECT_FALSE(f.archive->LoadData().isCNLanuge);
  EXPECT_NE(f.FileText().find(R"("isCNLanuge":false)"), std::string::npos);
  // The getter still answers Chinese just after false was stored, so it doesn't mirror the saved
  // value; LoadData does.
  EXPECT_TRUE(f.archive->GetDataLanuge());
}

// The planted file holds one level whose index, score and count differ from the table's, so a
// merge with the table or a recount would show. Its name is written as escapes that decode to 简单.
TEST(Archive, AnExistingFileIsUsedAsItIsAndAcceptsEscapedText) {
  ArchiveFixture f(false);
  WriteFileText(
      f.folder / kFile,
      R"({"maps":[{"mapIndex":9,"mapName":"\u7b80\u5355","nextMaps":[],"isUnlocked":false,)"
      R"("isComplete":true,"isGetBounty":false,"highestScore":4}],"currentUnlockedMaxLevelIndex":5,"isCNLanuge":false})");
  f.Start();
  ArchiveData_MapData a = f.archive->LoadData();
  ASSERT_EQ(a.maps.size(), 1u) << "rows added to the table later never reach an existing file";
  EXPECT_EQ(a.maps[0].mapName, "简单");
  EXPECT_EQ(a.maps[0].highestScore, 4);
  EXPECT_EQ(a.currentUnlockedMaxLevelIndex, 5);
}

TEST(Archive, ADamagedFileIsKeptAsideWithAWarningAndANewArchiveStarts) {
  // Some of these aren't JSON, some are JSON of the wrong shape, and some parse but hold no
  // playable level. 1e39 is beyond the range of a float as well as an int. The deep nesting could
  // exhaust the stack of a recursive parser without a depth limit, and the padded text is
  // otherwise valid, so only its size can rule it out.
  const std::string broken[] = {
      "not json at all",
      "",
      R"({"maps":[{"mapName":3}]})",
      R"([1,2,3])",
      R"({})",                                            // no levels: nothing could be played
      R"({"maps":[{}]})",                                 // a level without a name
      R"({"maps":[{"mapName":"简单"},{"mapIndex":1}]})",  // one of them nameless
      R"({"maps":[{"mapName":"简单","highestScore":1e39}]})",
      std::string(100000, '[') + std::string(100000, ']'),  // nested far deeper than any save
      R"({"maps":[{"mapName":"简单"}],"pad":")" + std::string(300 * 1024, 'x') + R"("})",  // too large
  };
  for (const std::string& text : broken) {
    ArchiveFixture f(false);
    WriteFileText(f.folder / kFile, text);
    f.Start();
    // The copy's name ends in a time, so it is looked up by its prefix.
    auto kept = f.folder.Entries(std::string(kFile) + ".corrupt-");
    ASSERT_EQ(kept.size(), 1u) << text.substr(0, 60);
    EXPECT_EQ(ReadFileText(f.folder / kept[0]), text) << "the damaged file is not lost";
    EXPECT_TRUE(f.world.LogContains(LogLevel::Warning, "is damaged")) << text.substr(0, 60);
    EXPECT_TRUE(f.world.LogContains(LogLevel::Warning, kept[0])) << "the warning names the copy";
    // The new archive comes from the table, with its three levels and the first one open, and it
    // is written to disk rather than held in memory.
    ASSERT_EQ(f.archive->LoadData().maps.size(), 3u);
    EXPECT_TRUE(f.Level("简单").isUnlocked);
    EXPECT_FALSE(f.archive->inMemoryOnly());
  }
}

// The copies can be made within the same second, so a name built from the time alone could
// overwrite an earlier one.
TEST(Archive, DamagedFilesInARowEachKeepTheirOwnCopyAndOnlyTheNewestFewStay) {
  ArchiveFixture f(false);
  WriteFileText(f.folder / kFile, "first bad file");
  f.Start();
  // Replaces the new archive that Start wrote after setting the first file aside.
  WriteFileText(f.folder / kFile, "second bad file");
  f.archive->LoadData();  // every operation reads the file again, and finds the second one
  auto kept = f.folder.Entries(std::string(kFile) + ".corrupt-");
  ASSERT_EQ(kept.size(), 2u);
  std::set<std::string> texts;
  for (const auto& name : kept) texts.insert(ReadFileText(f.folder / name));
  EXPECT_EQ(texts, (std::set<std::string>{"first bad file", "second bad file"}));

  // Six damaged files in all with room for three copies, so the first three must go and the last
  // three stay.
  for (int i = 3; i <= 6; ++i) {
    WriteFileText(f.folder / kFile, "bad file " + std::to_string(i));
    f.archive->LoadData();
  }
  kept = f.folder.Entries(std::string(kFile) + ".corrupt-");
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(engine::StoredFile::kKeptCopies));
  texts.clear();
  for (const auto& name : kept) texts.insert(ReadFileText(f.folder / name));
  EXPECT_EQ(texts, (std::set<std::string>{"bad file 4", "bad file 5", "bad file 6"}));
}

// Passing a fixed time makes the names predictable. They use UTC, and the second copy of the same
// second gets "-2" instead of replacing the first.
TEST(Archive, KeptCopiesAreNamedByTheTimeTheyWentAside) {
  TempFolder folder;
  auto file = folder / "save.json";
  std::time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
  for (int i = 0; i < 2; ++i) {
    // Written again on each pass, because keeping a file aside moves it away.
    WriteFileText(file, "bad");
    EXPECT_FALSE(engine::StoredFile::KeepAside(file, nullptr, when).empty());
  }
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"save.json.corrupt-20231114-221320Z",
                                                        "save.json.corrupt-20231114-221320Z-2"}));
}

// A file that can't be read may still be good, so unlike a damaged one it is neither moved nor
// replaced, and changes stay in memory for the run.
TEST(Archive, AFileThatCantBeReadIsLeftAloneAndTheRunKeepsItsProgressInMemory) {
  ArchiveFixture f(false);
  // A folder where the file should be: it is there, but its bytes can't be read.
  std::filesystem::create_directory(f.folder / kFile);
  WriteFileText(f.folder / kFile / "inside", "the player's");
  f.Start();
  EXPECT_TRUE(f.world.LogContains(LogLevel::Warning, "can't be read"));
  EXPECT_TRUE(f.world.LogContains(LogLevel::Warning, "left as it is"));
  // Emptied so that the later check proves the following operations don't repeat the warning.
  f.world.ClearLog();
  f.archive->SetData_CompleteLevel("简单", 1);
  EXPECT_TRUE(f.Level("简单").isComplete);
  EXPECT_TRUE(f.Level("常规").isUnlocked);
  EXPECT_TRUE(f.archive->inMemoryOnly());
  EXPECT_TRUE(f.world.log().empty()) << "reported once";
  EXPECT_EQ(f.folder.Entries(), std::vector<std::string>{kFile}) << "nothing moved aside or written";
  EXPECT_EQ(ReadFileText(f.folder / kFile / "inside"), "the player's");
}

TEST(Archive, AFileWithoutReadPermissionIsNeverWrittenOver) {
  // Root can read the file whatever its mode, so the failure this test needs wouldn't happen.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions don't stop the superuser";
  ArchiveFixture first;
  first.archive->SetData_CompleteLevel("简单", 1);
  std::string saved = first.FileText();
  ::chmod((first.folder / kFile).c_str(), 0200);
  first.world.ClearLog();
  // The file is now write-only for its owner. Opening it for writing could succeed, so its content
  // survives only if the archive refuses to write after a failed read.
  ArchiveFixture second(true, first.folder.path());  // the next run, in the same folder
  second.archive->SetData_CompleteLevel("常规", 1);
  EXPECT_TRUE(second.world.LogContains(LogLevel::Warning, "can't be read"));
  ::chmod((first.folder / kFile).c_str(), 0600);
  // The second run's completion must not be in the file; the mode is restored first so that the
  // text can be read.
  EXPECT_EQ(first.FileText(), saved);
  EXPECT_TRUE(first.folder.Entries(std::string(kFile) + ".corrupt-").empty());
}

// An archive written from a broken table would be kept on later launches, since an existing file
// is used as it is, and the player would be left with no level to open. So nothing is written
// until a table opens a level.
TEST(Archive, ALevelTableThatOpensNoLevelNeverWritesTheFirstArchive) {
  struct Case {
    const char* what;
    const char* csv;  // null: the table file is missing
  } cases[] = {
      {"missing", nullptr},
      {"no rows", "mapIndex,mapName,nextMaps,isUnlocked\n"},
      {"import error", "mapIndex,mapName,nextMaps,isUnlocked\n0,简单,常规,1\nx,常规,,0\n"},
      {"windows line ends", "mapIndex,mapName,nextMaps,isUnlocked\r\n0,简单,常规,1\r\n1,常规,,0\r\n"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    TestWorld world;
    world.engine().AddModule<engine::DataFolder>(folder.path());
    SOData_MapData table;
    if (c.csv != nullptr) table.SetCsv(engine::TextAsset{"GameMapData.csv", c.csv});
    // Called even when no CSV was set, to cover a missing table.
    table.Import();
    System_ArchiveData_MapData* archive = nullptr;
    world.LoadScene("S", [&](engine::Scene& s) {
      archive = &s.CreateRoot("Map").AddComponent<System_ArchiveData_MapData>();
      archive->data_MapData = &table;
    });
    EXPECT_TRUE(folder.Entries().empty()) << c.what << ": no archive from a broken table";
    EXPECT_TRUE(world.LogContains(LogLevel::Error, "can't start a progress archive")) << c.what;
    // A change must not bring the file into being either; it is held in memory and read back from
    // there.
    archive->SetDataLanuge(false);
    EXPECT_FALSE(archive->LoadData().isCNLanuge) << c.what << ": the run plays on in memory";
    EXPECT_TRUE(folder.Entries().empty()) << c.what;

    // Fixed table, next launch: the archive is built from it.
    SOData_MapData fixed(engine::TextAsset{"GameMapData.csv", "h\n0,简单,常规,1\n1,常规,,0"});
    fixed.Import();
    // A second scene load plays the part of the next launch, and `archive` is pointed at the new
    // scene's component.
    world.LoadScene("T", [&](engine::Scene& s) {
      archive = &s.CreateRoot("Map").AddComponent<System_ArchiveData_MapData>();
      archive->data_MapData = &fixed;
    });
    // Stops the test here if the level is missing, since the next line dereferences the same
    // lookup.
    ASSERT_TRUE(archive->GetData_MapDataByName("简单")) << c.what;
    EXPECT_TRUE(archive->GetData_MapDataByName("简单")->isUnlocked) << c.what;
    EXPECT_TRUE(std::filesystem::exists(folder / kFile)) << c.what;
  }
}

TEST(Archive, AWriteCutShortKeepsTheOldFileAndTheRunKeepsItsProgress) {
  ArchiveFixture f;
  std::string before = f.FileText();
  {
    // The hook makes each write fail while it lives; the braces end it, so the change after them
    // can reach the disk.
    engine::SafeFileWriter::ScopedHook crash([](const std::filesystem::path&) { return false; });
    f.archive->SetData_CompleteLevel("简单", 1);
    EXPECT_EQ(f.FileText(), before) << "the old progress file survives";
    EXPECT_TRUE(f.world.LogContains(LogLevel::Warning, "Could not save ArchiveData_MapData.json"));
    // The run goes on from its own progress, not from the stale file.
    EXPECT_TRUE(f.Level("简单").isComplete);
    EXPECT_TRUE(f.Level("常规").isUnlocked);
    // A second failing write, which must not add a second warning.
    f.archive->SetDataLanuge(false);
    int warnings = 0;
    for (const auto& e : f.world.log()) warnings += e.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1) << "one warning for a run of failures";
  }
  // The next change that can be written carries everything the run did.
  f.archive->SetData_CompleteLevel("常规", 1);
  // One successful write ends the memory-only state.
  EXPECT_FALSE(f.archive->inMemoryOnly());
  // Reads the file itself, since LoadData could also answer from memory. The first level and the
  // language were changed while writes failed, so finding them here shows that the whole progress
  // was written, not just the last change.
  auto text = ReadFileText(f.folder / kFile);
  auto stored = engine::FromJsonText<ArchiveData_MapData>(text);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->maps[0].isComplete);
  EXPECT_TRUE(stored->maps[1].isComplete);
  EXPECT_FALSE(stored->isCNLanuge);
}

// Here not even an old file is left to read. The missing file must not be taken for a first
// launch, which would rebuild the archive from the table and lose the completed level.
TEST(Archive, WithoutAWritableFileTheRunKeepsItsProgressInMemory) {
  ArchiveFixture f;
  std::filesystem::remove(f.folder / kFile);
  engine::SafeFileWriter::ScopedHook crash([](const std::filesystem::path&) { return false; });
  f.archive->SetData_CompleteLevel("简单", 1);
  EXPECT_TRUE(f.Level("简单").isComplete);
  EXPECT_TRUE(f.Level("常规").isUnlocked);
}

TEST(Archive, ADataFolderThatCantBeMadeKeepsTheRunsProgressInMemory) {
  TempFolder temp;
  WriteFileText(temp / "file", "in the way");
  // "file" is a plain file, so no folder can be made beneath it, and the archive has nowhere to
  // write from the start.
  ArchiveFixture f(true, temp / "file/saves");
  EXPECT_TRUE(f.world.LogContains(LogLevel::Warning, "could not be created"));
  f.archive->SetData_CompleteLevel("简单", 1);
  EXPECT_TRUE(f.Level("简单").isComplete);
  EXPECT_TRUE(f.Level("常规").isUnlocked);
}
