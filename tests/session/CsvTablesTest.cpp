/*
 * Feeds short in-memory CSV texts to the parsing helpers and to four kinds of table. The first
 * tests fix how text becomes lines, fields and numbers; the others run Import and then check its
 * return value, the records it left in the table's list and the messages in the world's log. The
 * tables do not treat bad input alike: the tuning table stops at a bad line, while the level table
 * skips a short one with a warning and still succeeds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/CsvDialect.h"
#include "persistence/SOData_MapData.h"
#include "session/PlayerSOData.h"
#include "session/QTEUISOData.h"
#include "session/UILanguageSOData.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using engine::TextAsset;
using testing_support::TestWorld;

TEST(CsvDialect, NumbersAllowBlanksAroundButNothingElse) {
  // Both parsers read the same text, and an empty optional means refusal. 2147483648 is one past
  // the largest int, so ParseInt refuses it while ParseFloat accepts it. The lowest int is written
  // as -2147483647 - 1 because 2147483648 does not fit an int literal.
  struct Case {
    const char* text;
    std::optional<int> integer;
    std::optional<float> decimal;
  } cases[] = {
      {"42", 42, 42.0f},
      {"  -7\r", -7, -7.0f},
      {"+3", 3, 3.0f},
      {"\t12 ", 12, 12.0f},
      {"1.5", std::nullopt, 1.5f},
      {"-.25", std::nullopt, -0.25f},
      {"2e3", std::nullopt, 2000.0f},
      {"1.5E-1", std::nullopt, 0.15f},
      {"", std::nullopt, std::nullopt},
      {"  ", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"2e", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"+-5", std::nullopt, std::nullopt},  // one sign at most
      {"-+5", std::nullopt, std::nullopt},
      {"--5", std::nullopt, std::nullopt},
      {"1e39", std::nullopt, std::nullopt},  // beyond float range
      {"2147483648", std::nullopt, 2147483648.0f},
      {"-2147483648", -2147483647 - 1, -2147483648.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::CsvDialect::ParseInt(c.text), c.integer) << "'" << c.text << "'";
    EXPECT_EQ(engine::CsvDialect::ParseFloat(c.text), c.decimal) << "'" << c.text << "'";
  }
}

TEST(CsvDialect, LinesKeepCarriageReturnsAndAFinalEmptyLine) {
  // Splitting happens at line feeds alone, so this gives "a,b\r", "c" and an empty third line.
  auto lines = engine::CsvDialect::Lines("a,b\r\nc\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "a,b\r");
  EXPECT_EQ(lines[2], "");
  // Three commas make four fields, and an empty text still counts as one empty field. That is why
  // an empty line is later reported as having 1 field.
  auto fields = engine::CsvDialect::Fields(",x,,");
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[1], "x");
  EXPECT_EQ(fields[3], "");
  EXPECT_EQ(engine::CsvDialect::Fields("").size(), 1u);
}

namespace {

// Builds a row of 25 fields: nine up to 1.5, the dish at column 9 counting from 0, and fifteen
// after it. Error messages in these tests use the same zero-based columns.
std::string TuningRow(const std::string& level, const std::string& dish) {
  return level + ",0,20,40,60,80,5,2.5,1.5," + dish + ",3,50,90,90,2,5,5,5,6,4,5,5,5,6,4";
}

const std::string kTuningHeader = "LevelName,S1,...\n说明,阈值,...\n";

}  // namespace

TEST(CsvTables, TuningTableSkipsTwoHeaderLines) {
  TestWorld world;
  std::string body;
  for (const char* level : {"简单", "常规", "猎奇", "疯狂", "炼狱", "登仙"})
    body += TuningRow(level, "纳豆") + "\n";
  // Drops the last line feed, which would otherwise leave an empty final line for the import to
  // read as a row.
  body.pop_back();
  PlayerSOData full(TextAsset{"tuning.csv", kTuningHeader + body});
  EXPECT_TRUE(full.Import());
  ASSERT_EQ(full.dataList_Players.size(), 6u);
  const PlayerData& first = full.dataList_Players[0];
  EXPECT_EQ(first.LevelName, "简单");
  EXPECT_EQ(first.S5, 80);
  EXPECT_FLOAT_EQ(first.YunTanDescentRate, 2.5f);
  EXPECT_EQ(first.ERefresh, refresh_type::纳豆);
  EXPECT_EQ(first.CompleteTrialNumber, 2);
  EXPECT_FLOAT_EQ(first.qte_4_PC, 6.0f);
  EXPECT_FLOAT_EQ(first.qte_5_SJ, 4.0f);

  // The header skip goes by count and not by content: with one header line, the row of 简单 is
  // swallowed and five of the six levels remain.
  PlayerSOData oneHeader(TextAsset{"tuning.csv", "LevelName,S1,...\n" + body});
  EXPECT_TRUE(oneHeader.Import());
  ASSERT_EQ(oneHeader.dataList_Players.size(), 5u) << "the first level row was taken for a header";
  EXPECT_EQ(oneHeader.dataList_Players[0].LevelName, "常规");
}

TEST(CsvTables, BadLineStopsTheImportKeepingEarlierRecordsAndNamesFileAndLine) {
  struct Case {
    std::string thirdRow;
    std::string message;
  } cases[] = {
      {TuningRow("猎奇", " 馒头\r"), ""},
      {TuningRow("猎奇", "馒头 x"), "tuning.csv:5: column 9 (ERefresh): '馒头 x' is not a member name"},
      {TuningRow("猎奇", "炸鸡"), "tuning.csv:5: column 9 (ERefresh): '炸鸡' is not a member name"},
      {TuningRow("猎奇", "5"), ""},
      {TuningRow("猎奇", "9"), "tuning.csv:5: column 9 (ERefresh): '9' is not a member name"},
      {"猎奇,0,20", "tuning.csv:5: expected 25 fields, found 3"},
      {"猎奇,0,20,40,60,80,five,2.5,1.5,纳豆,3,50,90,90,2,5,5,5,6,4,5,5,5,6,4",
       "tuning.csv:5: column 6 (YunTanIncreaseValue): 'five' is not a whole number"},
  };
  // An empty message marks a row that must import. The dish may have blanks or a carriage return
  // around it, or be given by number: 5 reads as 馒头, while 9 matches no member and is refused.
  for (const auto& c : cases) {
    // A new world for each case keeps one case's log messages from satisfying the next.
    TestWorld world;
    PlayerSOData table(TextAsset{"tuning.csv", kTuningHeader + TuningRow("简单", "老干妈") + "\n" +
                                                   TuningRow("常规", "鸡蛋") + "\n" + c.thirdRow + "\n" +
                                                   TuningRow("疯狂", "汉堡肉")});
    bool ok = table.Import();
    EXPECT_EQ(ok, c.message.empty()) << c.thirdRow;
    if (c.message.empty()) {
      ASSERT_EQ(table.dataList_Players.size(), 4u);
      EXPECT_EQ(table.dataList_Players[2].ERefresh, refresh_type::馒头);
    } else {
      EXPECT_EQ(table.dataList_Players.size(), 2u);
      EXPECT_TRUE(world.LogContains(LogLevel::Error, c.message)) << c.message;
    }
  }
}

TEST(CsvTables, FinalLineFeedReportsTheEmptyLastLineAfterImportingEverything) {
  TestWorld world;
  QTEUISOData table(TextAsset{"pleas.csv", "Index,Dialogue,P,G,B\n0,d,p,g,b\n1,d,p,g,b\n"});
  EXPECT_FALSE(table.Import());
  EXPECT_EQ(table.dataList_QTEUI.size(), 2u);
  EXPECT_TRUE(world.LogContains(LogLevel::Error, "pleas.csv:4: expected 5 fields, found 1"));
}

TEST(CsvTables, UiTextsAreTakenUntrimmedAndKeepACarriageReturn) {
  TestWorld world;
  UILanguageSOData table(TextAsset{
      "ui.csv", "Scene,UIComponent,CN,JP\r\n游戏内, 暂停 ,暂停,一時停止\r\n主界面,开始,开始,スタート"});
  EXPECT_TRUE(table.Import());
  ASSERT_EQ(table.dataList_UILanguage.size(), 2u);
  const UILanguageData& row = table.dataList_UILanguage[0];
  EXPECT_EQ(row.Scene, "游戏内");
  EXPECT_EQ(row.UIComponent, " 暂停 ");
  EXPECT_EQ(row.CN, "暂停");
  // JP is the last field of a line ending in \r\n, so it keeps the \r. Code that shows or compares
  // this text has to allow for it.
  EXPECT_EQ(row.JP, "一時停止\r");
  EXPECT_EQ(table.Find("主界面", "开始"), &table.dataList_UILanguage[1]);
  EXPECT_EQ(table.Find("游戏内", "暂停"), nullptr) << "keys compare exactly";
}

TEST(CsvTables, LevelTableRules) {
  TestWorld world;
  SOData_MapData table(TextAsset{"levels.csv",
                                 "mapIndex,mapName,nextMaps,isUnlocked\n"
                                 "0,简单,常规,1\n"
                                 "3,疯狂,炼狱,0\n"
                                 "4,炼狱\n"
                                 "5,登仙,,1 \n"
                                 "6,x,a_b,1\r\n"
                                 "7,y,a__b,0\n"
                                 "8,z,,\n"
                                 "9,w,x"});
  // The two short rows, 4 and 9, do not make the import fail. The six records left have indices 0,
  // 3, 5, 6, 7 and 8, so a record's position in mapDatas is not its mapIndex.
  EXPECT_TRUE(table.Import());
  ASSERT_EQ(table.mapDatas.size(), 6u);  // "8,z,," has four fields, two of them empty
  EXPECT_EQ(table.mapDatas[0], GameMapData("简单", {"常规"}, true));
  GameMapData mad("疯狂", {"炼狱"}, false);
  // The constructor takes no index, so it is set by hand before the comparison.
  mad.mapIndex = 3;
  EXPECT_EQ(table.mapDatas[1], mad);
  EXPECT_TRUE(table.mapDatas[2].nextMaps.empty());
  EXPECT_FALSE(table.mapDatas[2].isUnlocked) << "'1 ' is not exactly '1'";
  EXPECT_EQ(table.mapDatas[3].nextMaps, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(table.mapDatas[3].isUnlocked) << "a carriage return after 1 reads false";
  // The underscore separates level names, and two in a row keep an empty name between them.
  EXPECT_EQ(table.mapDatas[4].nextMaps, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "Skipping line 4: not enough data."));
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "Skipping line 9: not enough data."));

  SOData_MapData bad(TextAsset{"levels.csv", "h\n0,简单,,1\nx,常规,,0\n2,猎奇,,0"});
  EXPECT_FALSE(bad.Import());
  EXPECT_EQ(bad.mapDatas.size(), 1u);
  EXPECT_TRUE(world.LogContains(LogLevel::Error, "levels.csv:3: column 0 (mapIndex)"));
}

TEST(CsvTables, NoTextAssetLeavesTheRecordsAlone) {
  PlayerSOData table;
  table.dataList_Players.push_back(PlayerData{.LevelName = "kept"});
  // Without an asset, Import succeeds and does not clear the list, so records filled in by code
  // survive.
  EXPECT_TRUE(table.Import());
  ASSERT_EQ(table.dataList_Players.size(), 1u);
  EXPECT_EQ(table.dataList_Players[0].LevelName, "kept");
}
