#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SafeFileWriter.h"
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
  TempFolder folder;
  TestWorld world;
  SOData_MapData table{engine::TextAsset{"levels.csv",
                                         "mapIndex,mapName,nextMaps,isUnlocked\n"
                                         "0,简单,常规_猎奇,1\n"
                                         "1,常规,猎奇,0\n"
                                         "2,猎奇,,0"}};
  System_ArchiveData_MapData* archive = nullptr;

  explicit ArchiveFixture(bool start = true) {
    world.engine().AddModule<engine::DataFolder>(folder.path());
    table.Import();
    if (start) Start();
  }
  void Start() {
    world.LoadScene("S", [this](engine::Scene& s) {
      archive = &s.CreateRoot("Map").AddComponent<System_ArchiveData_MapData>();
      archive->data_MapData = &table;
    });
  }
  std::string FileText() const { return ReadFileText(folder / kFile); }
  GameMapData Level(const std::string& name) const { return *archive->GetData_MapDataByName(name); }
};

}  // namespace

TEST(Archive, FirstLaunchWritesTheLevelTableAsCompactJsonInDeclaredOrder) {
  ArchiveFixture f;
  EXPECT_EQ(
      f.FileText(),
      R"({"maps":[)"
      R"({"mapIndex":0,"mapName":"简单","nextMaps":["常规","猎奇"],"isUnlocked":true,"isComplete":false,"isGetBounty":false,"highestScore":0},)"
      R"({"mapIndex":1,"mapName":"常规","nextMaps":["猎奇"],"isUnlocked":false,"isComplete":false,"isGetBounty":false,"highestScore":0},)"
      R"({"mapIndex":2,"mapName":"猎奇","nextMaps":[],"isUnlocked":false,"isComplete":false,"isGetBounty":false,"highestScore":0}],)"
      R"("currentUnlockedMaxLevelIndex":0,"isCNLanuge":true})");
  EXPECT_TRUE(f.world.log().empty());
}

TEST(Archive, CompletionFinishesTheLevelAndOpensItsSuccessors) {
  ArchiveFixture f;
  f.archive->SetData_CompleteLevel("简单", 1);
  GameMapData easy = f.Level("简单");
  EXPECT_FALSE(easy.isUnlocked);
  EXPECT_TRUE(easy.isComplete);
  EXPECT_EQ(easy.highestScore, 1);
  EXPECT_TRUE(f.Level("常规").isUnlocked);
  EXPECT_TRUE(f.Level("猎奇").isUnlocked);
  EXPECT_EQ(f.archive->LoadData().currentUnlockedMaxLevelIndex, 1);

  // Again: nothing new, the count stays, the score only rises.
  std::string before = f.FileText();
  f.archive->SetData_CompleteLevel("简单", 1);
  EXPECT_EQ(f.FileText(), before);
  f.archive->SetData_CompleteLevel("简单", 3);
  EXPECT_EQ(f.Level("简单").highestScore, 3);
  f.archive->SetData_CompleteLevel("简单", 2);
  EXPECT_EQ(f.Level("简单").highestScore, 3);
  EXPECT_EQ(f.archive->LoadData().currentUnlockedMaxLevelIndex, 1);
}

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
  EXPECT_TRUE(f.archive->GetDataLanuge());
}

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

TEST(Archive, AnUnreadableFileIsKeptAsideWithAWarningAndANewArchiveStarts) {
  const char* broken[] = {"not json at all", "", R"({"maps":[{"mapName":3}]})", R"([1,2,3])"};
  for (const char* text : broken) {
    ArchiveFixture f(false);
    WriteFileText(f.folder / kFile, text);
    f.Start();
    EXPECT_EQ(ReadFileText(f.folder / (std::string(kFile) + ".corrupt")), text);
    EXPECT_TRUE(f.world.LogContains(LogLevel::Warning, "can't be read; it was kept as")) << text;
    ASSERT_EQ(f.archive->LoadData().maps.size(), 3u);
    EXPECT_TRUE(f.Level("简单").isUnlocked);
  }
}

TEST(Archive, AWriteCutShortKeepsTheOldFileAndTheRunKeepsItsProgress) {
  ArchiveFixture f;
  std::string before = f.FileText();
  {
    engine::SafeFileWriter::ScopedHook crash([](const std::filesystem::path&) { return false; });
    f.archive->SetData_CompleteLevel("简单", 1);
    EXPECT_EQ(f.FileText(), before) << "the old progress file survives";
    EXPECT_TRUE(f.world.LogContains(LogLevel::Warning, "Could not save ArchiveData_MapData.json"));
    // The file still reads, so the stored state is the old one...
    EXPECT_FALSE(f.Level("简单").isComplete);
  }
  // ...and the next successful write starts from it.
  f.archive->SetData_CompleteLevel("常规", 1);
  EXPECT_FALSE(f.Level("常规").isUnlocked);
  EXPECT_TRUE(f.Level("常规").isComplete);
}

TEST(Archive, WithoutAWritableFileTheLevelTableCarriesTheRunsProgress) {
  ArchiveFixture f;
  std::filesystem::remove(f.folder / kFile);
  engine::SafeFileWriter::ScopedHook crash([](const std::filesystem::path&) { return false; });
  f.archive->SetData_CompleteLevel("简单", 1);
  // Every load now rebuilds from the table's rows, which hold the completion.
  EXPECT_TRUE(f.Level("简单").isComplete);
  EXPECT_TRUE(f.Level("常规").isUnlocked);
}
