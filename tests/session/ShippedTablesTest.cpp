/*
 * Each test imports the real data and asset folders into fresh tables through Shipped, then checks
 * rows against each other and against strings kept here. The checks cover import messages, the
 * chain of levels, the quick-time games, the pleas in both languages, the text keys and the sound
 * clips. Sizes and pointers are tested with ASSERT before rows are indexed or followed, while
 * plain content uses EXPECT so that one run reports as many bad rows as it can.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "session/GameTables.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using testing_support::TestWorld;

namespace {

// Order matters: entry i must be the name of row i in both the player table and the map table, and
// entry i + 1 the level that row i leads to.
const char* kLevels[] = {"简单", "常规", "猎奇", "疯狂", "炼狱", "登仙"};

// Members are built in the order written, so the world and its log exist before the initializer of
// ok runs the import. Messages logged during the import therefore land in world.log(), where the
// first test looks for them. Moving ok above world would break that.
struct Shipped {
  GameTables tables;  // outlives the world: its scenes read it to the end
  TestWorld world;
  bool ok = Import(tables);

  static bool Import(GameTables& t) {
    // The asset folder is set before the import because the sound test expects the imported rows
    // to hold loaded clips already.
    engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    return t.Import(std::string(CARBCOURT_SOURCE_DIR "/data"));
  }
};

}  // namespace

// A true result is not enough: each logged entry counts as a failure whatever its level, so a mere
// warning about a row fails the test too.
TEST(ShippedTables, ImportWithoutAnyMessage) {
  Shipped s;
  EXPECT_TRUE(s.ok);
  for (const auto& e : s.world.log()) ADD_FAILURE() << engine::LogLevelName(e.level) << ": " << e.message;
}

TEST(ShippedTables, EveryLevelHasTuningALevelRowAndItsOwnSideDish) {
  Shipped s;
  ASSERT_EQ(s.tables.player.dataList_Players.size(), 6u);
  ASSERT_EQ(s.tables.mapData.mapDatas.size(), 6u);
  // Six rows put into a set leave six entries only if no two levels share a side dish; a repeated
  // dish makes the final size 5 or less.
  std::set<refresh_type> dishes;
  for (std::size_t i = 0; i < 6; ++i) {
    const PlayerData& row = s.tables.player.dataList_Players[i];
    EXPECT_EQ(row.LevelName, kLevels[i]);
    dishes.insert(row.ERefresh);
    EXPECT_LT(row.S2, row.S3);
    EXPECT_LT(row.S4, row.S5);
    EXPECT_GT(row.CompleteGameValue, 0);
    EXPECT_GT(row.CompleteGameTime_PC, 0.0f);
    for (float limit : {row.qte_1_PC, row.qte_2_PC, row.qte_3_PC, row.qte_4_PC, row.qte_5_PC})
      EXPECT_GT(limit, 0.0f);

    const GameMapData& level = s.tables.mapData.mapDatas[i];
    EXPECT_EQ(level.mapName, kLevels[i]);
    // Only the first level starts unlocked; the other five must be shipped locked.
    EXPECT_EQ(level.isUnlocked, i == 0) << level.mapName;
    if (i + 1 < 6) {
      // ASSERT, since front() on an empty list is undefined. Only the first entry is compared, so
      // a level may list more than one next level as long as its direct successor comes first.
      ASSERT_FALSE(level.nextMaps.empty()) << level.mapName;
      EXPECT_EQ(level.nextMaps.front(), kLevels[i + 1]);
    } else {
      // The sixth level ends the chain and must name no successor.
      EXPECT_TRUE(level.nextMaps.empty());
    }
  }
  EXPECT_EQ(dishes.size(), 6u);
}

TEST(ShippedTables, FiveQuickTimeGamesWithNamesInBothLanguages) {
  Shipped s;
  const char* names[] = {"自我暗示_疑虑", "努力呼吸_喝水", "下咽_干瞪眼", "思考人生的意义_闭目养神",
                         "发呆_想象未来"};
  ASSERT_EQ(s.tables.qte.dataList_QTE.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const QTEData& q = s.tables.qte.dataList_QTE[i];
    EXPECT_EQ(q.QTEName, names[i]);
    EXPECT_GT(q.GoalCount, 0);
    // Pointers to the four name fields let one loop check both languages without copying the
    // strings.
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
  // Equal sizes are asserted first, because the loop below uses the Chinese row count to index the
  // Japanese rows as well.
  ASSERT_EQ(cn.size(), jp.size());
  for (std::size_t i = 0; i < cn.size(); ++i) {
    // The court draws an index from 0 to the row count minus 1 and looks it up by its text.
    EXPECT_EQ(cn[i].Index, std::to_string(i));
    // Equal indices at the same position mean that one drawn number finds the matching plea in
    // either language. With 10 rows the texts must run from "0" to "9" in both tables.
    EXPECT_EQ(jp[i].Index, cn[i].Index);
    for (const auto* row : {&cn[i], &jp[i]}) {
      EXPECT_FALSE(row->Dialogue.empty());
      EXPECT_FALSE(row->Button_Perfect.empty());
      EXPECT_FALSE(row->Button_General.empty());
      EXPECT_FALSE(row->Button_Barely.empty());
    }
  }
}

// The key file holds one scene name, a tab and a key on each line; empty lines and lines starting
// with # are skipped. A line without a tab ends the test, while a missing key is only recorded, so
// one run lists all the keys that have no text.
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
  // Without this, a key file holding nothing but comments would pass with no key looked up.
  EXPECT_GT(checked, 0);
}

TEST(ShippedTables, EverySoundTheGamePlaysHasALoadedClip) {
  Shipped s;
  struct Sound {
    AudioType kind;
    const char* list;
    const char* clip;
  } sounds[] = {
      {AudioType::BGM, "BGM_游戏中", "BGM_游戏中"},     {AudioType::SFX, "SFX_UI", "SFX_按钮通用"},
      {AudioType::SFX, "SFX_UI", "SFX_选关按钮"},       {AudioType::SFX, "SFX_UI", "SFX_语言切换三角按钮"},
      {AudioType::SFX, "SFX_UI", "SFX_说中文"},         {AudioType::SFX, "SFX_UI", "SFX_说日语"},
      {AudioType::SFX, "SFX_UI", "SFX_一键三连1"},      {AudioType::SFX, "SFX_UI", "SFX_一键三连2"},
      {AudioType::SFX, "SFX_游戏胜利", "SFX_游戏胜利"}, {AudioType::SFX, "SFX_游戏失败", "SFX_游戏失败"},
      {AudioType::SFX, "SFX_吃饭", "SFX_吃小菜"},       {AudioType::SFX, "SFX_吃饭", "SFX_吞咽"},
      {AudioType::SFX, "SFX_吃饭", "SFX_开始干饭"},     {AudioType::SFX, "SFX_法庭", "SFX_进入法庭"},
      {AudioType::SFX, "SFX_法庭", "SFX_完美"},         {AudioType::SFX, "SFX_法庭", "SFX_一般"},
      {AudioType::SFX, "SFX_法庭", "SFX_勉强"},         {AudioType::SFX, "SFX_法庭", "SFX_失败"},
      {AudioType::SFX, "SFX_QTE", "SFX_点击"},          {AudioType::SFX, "SFX_QTE", "SFX_点击按钮"},
      {AudioType::SFX, "SFX_QTE", "SFX_一审通过"},      {AudioType::SFX, "SFX_QTE", "SFX_二审通过"},
      {AudioType::SFX, "SFX_QTE", "SFX_监督再审通过"},
  };
  for (const auto& sound : sounds) {
    const auto& lists =
        sound.kind == AudioType::BGM ? s.tables.audioData.bgmDataLists : s.tables.audioData.sfxDataLists;
    // The search does not stop at a match, so if a list held the same clip name twice, the later
    // row would be the one checked.
    const AudioData* found = nullptr;
    for (const auto& list : lists) {
      if (list.audioListName != sound.list) continue;
      for (const auto& clip : list.audioDataList) {
        if (clip.audioCliName == sound.clip) found = &clip;
      }
    }
    // Both assertions guard the pointers that the length check follows; a missing row or an
    // unloaded clip ends the test at that sound.
    ASSERT_NE(found, nullptr) << sound.list << "/" << sound.clip;
    ASSERT_TRUE(found->audioClip) << sound.clip;
    // A clip can load and still hold next to nothing, so its length is checked as well.
    EXPECT_GT(found->audioClip->length(), 0.05f) << sound.clip;
  }
}
