#include <gtest/gtest.h>

#include <string>

#include "engine/core/Api.h"
#include "food/Refreshment.h"
#include "food/Rice_Spanw_Machine.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "support/PlaySceneFixture.h"

using testing_support::PlaySceneFixture;
using EGameSession = GamePlayManager::EGameSession;

// Every level's table is laid from its tuning row: a bowl ready from the first frame with rice
// for every bite to the win, the side dish the row names, and the switches that dish asks for.
TEST(LevelTables, EachLevelServesItsBowlItsDishAndTheDishsSwitches) {
  const struct {
    const char* level;
    const char* dish;
    bool skewer;
    bool bun;
  } cases[] = {
      {"简单", "鸡蛋", false, false},   {"常规", "汉堡肉", false, false}, {"猎奇", "纳豆", false, false},
      {"疯狂", "老干妈", false, false}, {"炼狱", "烧鸟串", true, false},  {"登仙", "馒头", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    PlaySceneFixture t(c.level);
    ASSERT_EQ(t.session().eGameSession, EGameSession::Eat);
    EXPECT_EQ(t.diner().IsXiaoCai_烧鸟串, c.skewer);
    EXPECT_EQ(t.diner().IsXiaoCai_馒头, c.bun);

    const Rice_Spanw_Machine* bowl = t.diner().riceSpanwMachine();
    ASSERT_NE(bowl, nullptr);
    EXPECT_EQ(bowl->state(), Rice_Spanw_Machine::State::Ready);
    EXPECT_GE(bowl->Rice_stack_tree.size(), static_cast<std::size_t>(t.row().CompleteGameValue));

    ASSERT_NE(t.diner()._refreshmentPosition, nullptr);
    const Refreshment& dish = *t.diner()._refreshmentPosition;
    EXPECT_EQ(std::string(kRefreshTypeNames[static_cast<int>(dish.Type)]), c.dish);
    EXPECT_EQ(dish.gameObject().name, std::string("Refresh_") + c.dish);  // the picture of that kind
    EXPECT_GT(dish.Cur_Eat_Count, 0);
  }
}

// The dish's pieces as the diner feels them: while a piece takes effect a bite loads nothing; on
// the bun level the steamed-bun window follows for six seconds; the skewer level decays a point a
// second slower than the same tuning without it.
TEST(LevelTables, TheSideDishWindowsAndTheSkewersSlowerDecay) {
  const struct {
    const char* level;
    bool bunWindow;
  } windows[] = {{"简单", false}, {"登仙", true}};
  for (const auto& c : windows) {
    SCOPED_TRACE(c.level);
    PlaySceneFixture t(c.level);
    const float effect = t.row().XiaoCaiTime;
    const int pieces = t.diner().PiecesLeft();
    t.world.TapKey(engine::KeyCode::Space);  // a key: a piece of the dish, and a bite a frame later
    t.world.Step(2);
    EXPECT_EQ(t.diner().PiecesLeft(), pieces - 1);
    EXPECT_TRUE(t.diner().IsEatXiaoCai);
    t.Bite();
    EXPECT_EQ(t.diner().CurrentCompleteGameValue, 2);
    EXPECT_FLOAT_EQ(t.diner().yuntanZ, 0.0f);  // bites under the dish's effect load nothing
    t.world.StepSeconds(effect);
    EXPECT_FALSE(t.diner().IsEatXiaoCai);
    EXPECT_EQ(t.diner().InXiaoCaiTime_馒头, c.bunWindow);
    t.world.StepSeconds(Refreshment::kBunWindowSeconds + 0.1);
    EXPECT_FALSE(t.diner().InXiaoCaiTime_馒头);
  }

  const struct {
    bool skewer;
    float perSecond;
  } decay[] = {{true, 2.0f}, {false, 3.0f}};  // 炼狱 descends 3 a second
  for (const auto& c : decay) {
    SCOPED_TRACE(c.skewer);
    PlaySceneFixture t("炼狱");
    t.diner().IsXiaoCai_烧鸟串 = c.skewer;
    t.diner().SetYunTanVaule(50.0f);
    t.world.StepSeconds(0.5);  // under a second idle: no boost yet
    EXPECT_NEAR(t.diner().YunTanVaule(), 50.0f - c.perSecond * 0.5f, 0.1f);
  }
}
