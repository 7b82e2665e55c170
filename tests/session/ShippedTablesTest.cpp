#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "session/GameTables.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using testing_support::TestWorld;

namespace {

const char* kLevels[] = {"简单", "常规", "猎奇", "疯狂", "炼狱", "登仙"};

struct Shipped {
  TestWorld world;
  GameTables tables;
  bool ok = tables.Import(GameTables::DefaultDataDir());
};

}  // namespace

TEST(ShippedTables, ImportWithoutAnyMessage) {
  Shipped s;
  EXPECT_TRUE(s.ok);
  for (const auto& e : s.world.log()) ADD_FAILURE() << engine::LogLevelName(e.level) << ": " << e.message;
}

TEST(ShippedTables, EveryLevelHasTuningALevelRowAndItsOwnSideDish) {
  Shipped s;
  ASSERT_EQ(s.tables.player.dataList_Players.size(), 6u);
  ASSERT_EQ(s.tables.mapData.mapDatas.size(), 6u);
  std::set<refresh_type> dishes;
  for (std::size_t i = 0; i < 6; ++i) {
    const PlayerData& row = s.tables.player.dataList_Players[i];
    EXPECT_EQ(row.LevelName, kLevels[i]);
    dishes.insert(row.ERefresh);
    EXPECT_LT(row.S2, row.S3);
    EXPECT_LT(row.S4, row.S5);
    EXPECT_GT(row.CompleteGameValue, 0);
    EXPECT_GT(row.CompleteGameTime_PC, 0.0f);
    for (float limit : {row.qte_1_PC, row.qte_2_PC, row.qte_3_PC, row.qte_4_PC, row.qte_5_PC}) EXPECT_GT(limit, 0.0f);

    const GameMapData& level = s.tables.mapData.mapDatas[i];
    EXPECT_EQ(level.mapName, kLevels[i]);
    EXPECT_EQ(level.isUnlocked, i == 0) << level.mapName;
    if (i + 1 < 6) {
      ASSERT_FALSE(level.nextMaps.empty()) << level.mapName;
      EXPECT_EQ(level.nextMaps.front(), kLevels[i + 1]);
    } else {
      EXPECT_TRUE(level.nextMaps.empty());
    }
  }
  EXPECT_EQ(dishes.size(), 6u);
}

TEST(ShippedTables, FiveQuickTimeGamesWithNamesInBothLanguages) {
  Shipped s;
  const char* names[] = {"自我暗示_疑虑", "努力呼吸_喝水", "下咽_干瞪眼", "思考人生的意义_闭目养神", "发呆_想象未来"};
  ASSERT_EQ(s.tables.qte.dataList_QTE.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const QTEData& q = s.tables.qte.dataList_QTE[i];
    EXPECT_EQ(q.QTEName, names[i]);
    EXPECT_GT(q.GoalCount, 0);
    for (const std::string* text : {&q.CurrentGameNameIndex_CN1, &q.CurrentGameNameIndex_CN2,
                                    &q.CurrentGameNameIndex_JP1, &q.CurrentGameNameIndex_JP2}) {
      EXPECT_FALSE(text->empty()) << q.QTEName;
    }
  }
}

TEST(ShippedTables, PleaTablesCarryTheSameIndicesInBothLanguages) {
  Shipped s;
  const auto& cn = s.tables.qteuiCN.dataList_QTEUI;
  const auto& jp = s.tables.qteuiJP.dataList_QTEUI;
  ASSERT_GE(cn.size(), 10u);
  ASSERT_EQ(cn.size(), jp.size());
  for (std::size_t i = 0; i < cn.size(); ++i) {
    // The court draws an index from 0 to the row count minus 1 and looks it up by its text.
    EXPECT_EQ(cn[i].Index, std::to_string(i));
    EXPECT_EQ(jp[i].Index, cn[i].Index);
    for (const auto* row : {&cn[i], &jp[i]}) {
      EXPECT_FALSE(row->Dialogue.empty());
      EXPECT_FALSE(row->Button_Perfect.empty());
      EXPECT_FALSE(row->Button_General.empty());
      EXPECT_FALSE(row->Button_Barely.empty());
    }
  }
}

TEST(ShippedTables, EveryTextKeyTheGameLooksUpExistsInBothLanguages) {
  Shipped s;
  std::ifstream keys(std::string(CARBCOURT_SOURCE_DIR) + "/tests/data/ui_text_keys.txt");
  ASSERT_TRUE(keys);
  std::string line;
  int checked = 0;
  while (std::getline(keys, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    std::string scene = line.substr(0, tab);
    std::string key = line.substr(tab + 1);
    const UILanguageData* row = s.tables.uiLanguage.Find(scene, key);
    ++checked;
    if (row == nullptr) {
      ADD_FAILURE() << "no text for " << scene << " / " << key;
      continue;
    }
    EXPECT_FALSE(row->CN.empty()) << key;
    EXPECT_FALSE(row->JP.empty()) << key;
  }
  EXPECT_GT(checked, 0);
}
