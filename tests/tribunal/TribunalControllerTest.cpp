#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/PlayerController.h"
#include "session/QTEUISOData.h"
#include "support/CourtFixture.h"
#include "tribunal/QTEController.h"
#include "tribunal/TribunalController.h"
#include "tribunal/TribunalUIController.h"

using testing_support::CourtFixture;
using EGameSession = GamePlayManager::EGameSession;

namespace {

const std::vector<std::string> kGames = {"自我暗示_疑虑", "努力呼吸_喝水", "下咽_干瞪眼",
                                         "思考人生的意义_闭目养神", "发呆_想象未来"};

std::string CountDownText(CourtFixture& t) { return t.court()._textCountDown->text; }

// Plays a whole court with the given plea, passing every game; returns the games in draw order.
std::vector<std::string> PassCourt(CourtFixture& t, const std::string& plea) {
  std::vector<std::string> drawn;
  t.Plead(plea);
  for (int i = 0; i < 12 && !t.ShownGame().empty() && !t.court().hasResult(); ++i) {
    drawn.push_back(t.ShownGame());
    t.PassShownGame();
  }
  return drawn;
}

}  // namespace

// Every child the court, the dialogue and the games look up is where they look for it.
TEST(TribunalPrefab, HoldsEveryChildTheCourtLooksUp) {
  CourtFixture t;
  engine::GameObject& root = t.root();
  EXPECT_FALSE(root.activeSelf());  // the meal runs with the court hidden
  t.OpenCourt();
  for (const char* path :
       {"Canvas", "QTE", "Result", "Result/Canvas_Result/ResultText", "Canvas/Text/Titel/Text_KAI",
        "Canvas/Text/Titel/Text_TING", "Canvas/Text/Background/Text", "Canvas/Button/Background/Button_完美",
        "Canvas/Button/Background/Button_完美/Text", "Canvas/Button/Background/Button_一般",
        "Canvas/Button/Background/Button_一般/Text", "Canvas/Button/Background/Button_勉强",
        "Canvas/Button/Background/Button_勉强/Text"}) {
    EXPECT_NE(root.FindChild(path), nullptr) << path;
  }
  ASSERT_EQ(t.court().qteObjects.size(), kGames.size());
  for (std::size_t i = 0; i < kGames.size(); ++i) {
    SCOPED_TRACE(kGames[i]);
    engine::GameObject& game = *t.court().qteObjects[i];
    EXPECT_EQ(game.name, t.tables.qte.dataList_QTE[i].QTEName);
    EXPECT_EQ(game.GetComponent<QTEController>()->QTEName, kGames[i]);
    EXPECT_NE(game.FindChild("Canvas_QTE/Time"), nullptr);
    EXPECT_NE(game.FindChild("Canvas_QTE/GameName"), nullptr);
    EXPECT_EQ(game.FindChild("BK/F") != nullptr, i != 4);
  }
  EXPECT_NE(t.game("自我暗示_疑虑").FindChild("SliderRail"), nullptr);
  EXPECT_NE(t.game("努力呼吸_喝水").FindChild("PromptPoint/2"), nullptr);
  for (const char* path : {"Game/Background/1", "Game/Background/2", "Game/HitArea", "Game/Cursor"}) {
    EXPECT_NE(t.game("发呆_想象未来").FindChild(path), nullptr) << path;
  }
}

TEST(TribunalController, OpensWithAFreshCourtAndStartsThePleaCountDownAfterThreeSeconds) {
  CourtFixture t;
  t.OpenCourt();
  TribunalController& court = t.court();
  EXPECT_TRUE(t.root().activeSelf());
  EXPECT_TRUE(t.session().isInTribunal);
  EXPECT_EQ(t.session().eGameSession, EGameSession::Tribunal);
  EXPECT_TRUE(t.root().FindChild("Canvas")->activeSelf());
  EXPECT_FALSE(t.root().FindChild("Result")->activeSelf());
  EXPECT_EQ(court.currentQTEObject.size(), 5u);
  EXPECT_EQ(t.ShownGame(), "");
  EXPECT_FLOAT_EQ(court.CountDown, 5.0f);
  EXPECT_EQ(CountDownText(t), " --");
  EXPECT_FALSE(court.isBegin());

  t.world.StepSeconds(2.9);
  EXPECT_EQ(CountDownText(t), " --");
  EXPECT_FLOAT_EQ(court.CountDown, 5.0f);
  t.world.StepSeconds(1.0);
  EXPECT_TRUE(court.isBegin());
  EXPECT_LT(court.CountDown, 5.0f);
  EXPECT_EQ(CountDownText(t), fmt::format("{:.1f}", court.CountDown));

  // Paused, the count-down stands still.
  const float left = court.CountDown;
  t.session().ChangeGameSessionAndUI(EGameSession::Pause);
  t.world.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(court.CountDown, left);
}

// The answer decides how many games; with five games none repeats within Perfect or General, and
// Barely plays all five, then three different ones again.
TEST(TribunalController, PleaDecidesTheGamesAndTheDrawsRepeatOnlyAfterTheFifthForBarely) {
  struct Case {
    const char* plea;
    std::size_t games;
  };
  const Case cases[] = {{"Button_完美", 3}, {"Button_一般", 5}, {"Button_勉强", 8}};
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(std::string(c.plea) + " seed " + std::to_string(seed));
      CourtFixture t(seed);
      t.OpenCourt();
      const std::vector<std::string> drawn = PassCourt(t, c.plea);
      ASSERT_EQ(drawn.size(), c.games);
      const std::vector<std::string> firstFive(drawn.begin(),
                                               drawn.begin() + std::min<std::size_t>(5, drawn.size()));
      EXPECT_EQ(std::set<std::string>(firstFive.begin(), firstFive.end()).size(), firstFive.size());
      if (c.games == 8) {
        const std::set<std::string> lastThree(drawn.begin() + 5, drawn.end());
        EXPECT_EQ(lastThree.size(), 3u);
      }
      EXPECT_TRUE(t.court().hasResult());
      EXPECT_EQ(t.court()._resultText->text, "胜诉！");
      t.world.StepSeconds(1.1);
      EXPECT_EQ(t.session().eGameSession, EGameSession::Eat);
    }
  }
}

// Each won court empties the carb coma and returns to the meal; the verdict sound follows the
// number of courts won before, and none plays from the fourth.
TEST(TribunalController, WonCourtsEmptyTheCarbComaAndPlayTheirVerdictByCourtsWon) {
  CourtFixture t;
  const char* verdicts[] = {"SFX_一审通过", "SFX_二审通过", "SFX_监督再审通过"};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE("court " + std::to_string(n + 1));
    t.diner().SetYunTanVaule(100.0f);
    t.diner().yuntanZ = 130.0f;
    t.OpenCourt();
    PassCourt(t, "Button_完美");
    ASSERT_TRUE(t.court().hasResult());
    EXPECT_TRUE(t.root().FindChild("Result")->activeSelf());
    EXPECT_FALSE(t.root().FindChild("Canvas")->activeSelf());
    EXPECT_EQ(t.session().eGameSession, EGameSession::Tribunal);
    const int before[] = {t.Played(verdicts[0]), t.Played(verdicts[1]), t.Played(verdicts[2])};
    t.world.StepSeconds(1.05);
    EXPECT_FALSE(t.root().activeSelf());
    EXPECT_FALSE(t.session().isInTribunal);
    EXPECT_EQ(t.session().eGameSession, EGameSession::Eat);
    EXPECT_EQ(t.court().enterTribunalCount(), n + 1);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(t.Played(verdicts[v]) - before[v], v == n ? 1 : 0) << verdicts[v];
    EXPECT_FLOAT_EQ(t.diner().yuntanZ, 0.0f);
    EXPECT_LT(t.diner().YunTanVaule(), 0.5f);  // 0 at the verdict; the meal's first frames follow
  }
}

// No plea in time: the answers lock at 0, the court is lost a second later, and the session
// passes through Eat (the root's disable step) to Failed with the lawsuit reason.
TEST(TribunalController, APleaNotTakenInTimeLosesTheCourtAndFailsTheLevel) {
  CourtFixture t;
  t.OpenCourt();
  const int failSounds = t.Played("SFX_失败");
  t.world.StepSeconds(3.0 + 5.0);
  EXPECT_EQ(CountDownText(t), "0");
  EXPECT_LE(t.court().CountDown, 0.0f);
  EXPECT_FALSE(t.dialogue()._perfectButton->interactable);
  EXPECT_FALSE(t.court().hasResult());
  t.world.StepSeconds(1.0);
  ASSERT_TRUE(t.court().hasResult());
  EXPECT_EQ(t.court()._resultText->text, "败诉…");
  EXPECT_EQ(t.Played("SFX_失败") - failSounds, 1);
  EXPECT_FALSE(t.session().IsFailed_胃胜诉);
  t.world.StepSeconds(1.0);
  EXPECT_FALSE(t.root().activeSelf());
  EXPECT_TRUE(t.session().IsFailed_胃胜诉);
  EXPECT_EQ(t.session().eGameSession, EGameSession::Failed);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(t.session().playerController->gameObject().FindChild("Canvas")->activeSelf());  // Eat ran first
}

// A plea taken during the opening wait stops the count-down before it starts.
TEST(TribunalController, APleaDuringTheOpeningWaitKeepsTheCountDownFromStarting) {
  CourtFixture t;
  t.OpenCourt();
  t.world.StepSeconds(1.0);
  t.Plead("Button_一般");
  EXPECT_TRUE(t.court().IsGeneral);
  EXPECT_FALSE(t.root().FindChild("Canvas")->activeSelf());
  EXPECT_NE(t.ShownGame(), "");
  t.world.StepSeconds(4.0);
  EXPECT_EQ(CountDownText(t), " --");
  EXPECT_FLOAT_EQ(t.court().CountDown, 5.0f);
}

// A plea taken in the last half second of the count-down does not save the court: the flag and
// the first game come after the time-out, and the court is lost a second after it.
TEST(TribunalController, APleaInTheLastHalfSecondDoesNotSaveTheCourt) {
  CourtFixture t;
  t.OpenCourt();
  t.world.StepSeconds(3.0 + 4.7);
  ASSERT_GT(t.court().CountDown, 0.0f);
  t.ClickPlea("Button_完美");
  t.world.StepSeconds(0.5);
  EXPECT_TRUE(t.court().IsPerfect);
  EXPECT_NE(t.ShownGame(), "");  // the first game is drawn all the same
  EXPECT_EQ(CountDownText(t), "0");
  t.world.StepSeconds(0.8);
  EXPECT_TRUE(t.court().hasResult());
  EXPECT_EQ(t.court()._resultText->text, "败诉…");
  t.world.StepSeconds(1.1);
  EXPECT_EQ(t.session().eGameSession, EGameSession::Failed);
  EXPECT_TRUE(t.session().IsFailed_胃胜诉);
}

// Two quick clicks, on the same answer or on another, take only the first.
TEST(TribunalUIController, TwoQuickClicksTakeOnlyTheFirstAnswer) {
  const std::pair<const char*, const char*> clicks[] = {{"Button_完美", "Button_完美"},
                                                        {"Button_勉强", "Button_一般"}};
  for (const auto& [first, second] : clicks) {
    SCOPED_TRACE(std::string(first) + " then " + second);
    CourtFixture t;
    t.OpenCourt();
    const int pleaSounds = t.Played("SFX_完美") + t.Played("SFX_一般") + t.Played("SFX_勉强");
    t.ClickPlea(first);
    EXPECT_TRUE(t.dialogue()._isEnterQTE);
    EXPECT_EQ(t.dialogue()._perfectButtonText->color == engine::Color::White(),
              std::string(first) == "Button_完美");
    t.ClickPlea(second);
    t.world.StepSeconds(0.6);
    const TribunalController& court = t.court();
    EXPECT_EQ(court.IsPerfect + court.IsGeneral + court.IsBarely, 1);
    EXPECT_EQ(std::string(first) == "Button_完美" ? court.IsPerfect : court.IsBarely, true);
    EXPECT_EQ(t.Played("SFX_完美") + t.Played("SFX_一般") + t.Played("SFX_勉强") - pleaSounds, 1);
    EXPECT_EQ(court.currentQTEObject.size(), 4u);  // one game drawn
  }
}

// The next court shows the labels in their authored colour again, the masks hidden, and the
// dialogue in the language's table at the index drawn from the CN table's size.
TEST(TribunalUIController, EachCourtResetsTheAnswersAndReadsTheTableOfItsLanguage) {
  for (const bool chinese : {true, false}) {
    SCOPED_TRACE(chinese ? "CN" : "JP");
    CourtFixture t(7, "简单", chinese);
    t.OpenCourt();
    PassCourt(t, "Button_完美");
    t.world.StepSeconds(1.1);
    t.OpenCourt();
    TribunalUIController& dialogue = t.dialogue();
    EXPECT_FALSE(dialogue._perfectMask->activeSelf());
    EXPECT_NE(dialogue._perfectButtonText->color, engine::Color::White());
    EXPECT_TRUE(dialogue._perfectButton->interactable);
    const auto& rows = (chinese ? t.tables.qteuiCN : t.tables.qteuiJP).dataList_QTEUI;
    const QTEUIData& row = rows[static_cast<std::size_t>(dialogue._index)];
    EXPECT_EQ(dialogue._dialogueText->text, row.Dialogue);
    EXPECT_EQ(dialogue._barelyBuutonText->text, row.Button_Barely);
    EXPECT_EQ(dialogue._titel_Kai->text, chinese ? "开" : "開");
  }
}

// Every one of the six orders of the answers comes up, about equally often.
TEST(TribunalButtonController, EveryAnswerOrderIsReachableAndAboutEquallyLikely) {
  CourtFixture t(11);
  t.OpenCourt();
  engine::GameObject& column = *t.root().FindChild("Canvas/Button/Background");
  std::map<std::string, int> seen;
  constexpr int kCourts = 600;
  for (int i = 0; i < kCourts; ++i) {
    column.SetActive(false);
    column.SetActive(true);
    std::string order;
    for (const auto& child : column.children()) order += child->name + " ";
    ++seen[order];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, n] : seen) EXPECT_NEAR(n, kCourts / 6, 35) << order;  // ~3.5 sigma
  // The layout follows the order: the first child sits in the top slot.
  const float top = column.children()[0]->rectTransform()->anchoredPosition.y;
  for (const auto& child : column.children()) EXPECT_LE(child->rectTransform()->anchoredPosition.y, top);
}

// Trials: a level allowing N courts opens the court N times; the filling after that fails the
// level for carb coma instead (the gauge takes one trial after each opening).
TEST(TribunalController, TheTrialCountBoundsTheCourtsOfALevel) {
  for (const int trials : {1, 2}) {
    SCOPED_TRACE(trials);
    CourtFixture t;
    t.session().CurrentTrialCount = trials;
    auto fill = [&t] {
      t.OpenCourt();
      t.session().CurrentTrialCount -= 1;
    };
    for (int n = 0; n < trials; ++n) {
      fill();
      ASSERT_TRUE(t.root().activeSelf());
      PassCourt(t, "Button_完美");
      t.world.StepSeconds(1.1);
      ASSERT_EQ(t.session().eGameSession, EGameSession::Eat);
    }
    fill();
    EXPECT_FALSE(t.root().activeSelf());
    EXPECT_TRUE(t.session().IsFailed_晕碳);
    EXPECT_FALSE(t.session().IsFailed_胃胜诉);
    EXPECT_EQ(t.session().eGameSession, EGameSession::Failed);
    EXPECT_EQ(t.court().enterTribunalCount(), trials);
  }
}
