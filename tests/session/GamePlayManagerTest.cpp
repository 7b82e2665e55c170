/*
 * Drives the meal's session manager through its phases in a small play scene and checks the
 * panels, time scale, clock, court and saved progress that follow. The fixture first starts a
 * scene holding the persistent DataManager, gives it a level name, then loads the play scene,
 * whose manager picks its tuning row by that name. Tests change phase through
 * ChangeGameSessionAndUI or by stepping the world, whose fixed clock advances a sixtieth of a
 * second per frame. A probe replaces the court, so its callbacks into the manager can be observed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "scenes/DataManagerPrefab.h"
#include "screens/GamePlayUIController.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"
#include "session/PlayerController.h"
#include "support/CourtFixture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using testing_support::TempFolder;
using testing_support::TestWorld;
using EGameSession = GamePlayManager::EGameSession;

namespace {

// Stands in for the court: marks the session while its object is shown and, like the real
// one, returns the meal to Eat when it is hidden.
class CourtProbe : public engine::Component {
 public:
  // Counts how often the court was shown, which tells a court that stayed open from one that was
  // reopened.
  int opened = 0;
  void OnEnable() override {
    ++opened;
    GamePlayManager::Instance()->isInTribunal = true;
  }
  // Runs inside the SetActive(false) that hides the court, so the request for Eat can arrive while
  // the manager is still changing to another phase.
  void OnDisable() override {
    GamePlayManager::Instance()->isInTribunal = false;
    GamePlayManager::Instance()->ChangeGameSessionAndUI(EGameSession::Eat);
  }
};

// A play scene reduced to what the session manager talks to: the diner with its "Canvas", the
// panels under the UI root, and a hidden court.
struct MealFixture {
  TempFolder folder;
  GameTables tables;  // outlives the world: its scenes read it to the end
  TestWorld world;
  // Belongs to the play scene. Build sets it again on every load of that scene.
  CourtProbe* court = nullptr;

  explicit MealFixture(const std::string& level = "简单", int trials = -1) {
    world.engine().AddModule<engine::DataFolder>(folder.path());
    engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    tables.Import(std::string(CARBCOURT_SOURCE_DIR "/data"));
    // A negative count keeps the numbers from the tuning file. Otherwise all rows are overwritten,
    // whichever level is played, and this has to happen before the play scene reads them.
    if (trials >= 0) {
      for (PlayerData& row : tables.player.dataList_Players) row.CompleteTrialNumber = trials;
    }
    world.AddScene("Start", [this](engine::Scene& s) {
      s.AdoptRoot(engine::BuildPrefab(scenes::DataManagerPrefab(tables)));
    });
    world.AddScene("GamePlay", [this](engine::Scene& s) { Build(s); });
    world.engine().Start("Start");
    // Must follow the start of the first scene, which creates the DataManager, and precede the
    // load of the play scene, where the session takes its level from it.
    DataManager::Instance()->LevelName = level;
    world.engine().scenes().LoadScene("GamePlay");
    world.Step();  // the play scene loads at the end of this frame
    world.Step();  // and starts in this one
  }

  void Build(engine::Scene& s) {
    GamePlayManager& session = testing_support::BuildMealParts(s, tables);
    engine::GameObject& tribunal = s.CreateRoot("Tribunal");
    court = &tribunal.AddComponent<CourtProbe>();
    // Hidden while the scene is still being built, so the probe's OnEnable does not run on loading
    // and opened stays 0 until a court really opens.
    tribunal.SetActive(false);
    session._tribunalObject = &tribunal;
  }

  GamePlayManager& session() { return *GamePlayManager::Instance(); }
  engine::GameObject& ui() { return *engine::FindGameObject("UI"); }
  bool PanelShown(const char* name) { return ui().FindChild(name)->activeSelf(); }
  bool DinerCanvasShown() { return engine::FindGameObject("Player")->FindChild("Canvas")->activeSelf(); }
  bool TribunalShown() { return court->gameObject().activeSelf(); }
  // Just long enough to leave Ready: the phase still holds after 2.2 seconds and has become Eat by
  // 2.3.
  void StepToEat() { world.StepSeconds(2.3); }
  // Counts the recorded plays whose clip path contains the given text, so a partial name would
  // count all clips that share it.
  int Played(const std::string& clip) {
    int n = 0;
    auto* recorder = dynamic_cast<engine::RecordingAudioBackend*>(&engine::AudioSystem::Current()->backend());
    for (const auto& p : recorder->plays()) n += p.clip.str().find(clip) != std::string::npos ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(GamePlayManager, OpensInReadyAndTakesClockTrialsAndLevelFromTheTuningRow) {
  MealFixture t("常规");
  EXPECT_EQ(t.session().LevelName, "常规");
  EXPECT_EQ(t.session().eGameSession, EGameSession::Ready);
  EXPECT_FLOAT_EQ(t.session().GameTime, 45.0f);
  EXPECT_EQ(t.session().CurrentTrialCount, 3);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_EQ(t.session().playerController, engine::FindGameObject("Player")->GetComponent<PlayerController>());

  // The two steps close in on the change from Ready to Eat, which falls between 2.2 and 2.3
  // seconds.
  t.world.StepSeconds(2.2);
  EXPECT_EQ(t.session().eGameSession, EGameSession::Ready);
  EXPECT_FLOAT_EQ(t.session().GameTime, 45.0f);  // the clock waits for the meal
  t.world.StepSeconds(0.1);
  EXPECT_EQ(t.session().eGameSession, EGameSession::Eat);
  EXPECT_TRUE(t.PanelShown("EatPanel"));
}

// Each phase shows its panel and freezes or releases time.
TEST(GamePlayManager, EachPhaseShowsItsPanelAndSetsTheTimeScale) {
  struct Case {
    EGameSession phase;
    const char* panel;
    float timeScale;
  };
  const Case cases[] = {
      {EGameSession::Ready, "ReadyPanel", 1.0f}, {EGameSession::Eat, "EatPanel", 1.0f},
      {EGameSession::Pause, "PausePanel", 0.0f}, {EGameSession::Teach, "EatPanel", 0.0f},
      {EGameSession::Win, "WinPanel", 0.0f},     {EGameSession::Failed, "FailedPanel", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GamePlayManager::Name(c.phase)));
    // A new fixture per case starts each phase from Ready, so no earlier panel or final result
    // carries over.
    MealFixture t;
    // Starts from a scale that differs from the expected one: 1 where 0 is expected, 0.5 where 1
    // is. A phase that left the scale untouched would then fail the check.
    engine::Time::SetTimeScale(c.timeScale == 0.0f ? 1.0f : 0.5f);
    t.session().ChangeGameSessionAndUI(c.phase);
    EXPECT_EQ(t.session().eGameSession, c.phase);
    EXPECT_TRUE(t.PanelShown(c.panel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale);
  }
}

TEST(GamePlayManager, CourtOpensWithTrialsLeftAndFailsForCarbComaWithoutThem) {
  {
    // One trial left is enough for a court. With 0 left, the same request ends in Failed and the
    // court object is never shown.
    MealFixture t("简单", 1);
    t.StepToEat();
    t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
    EXPECT_EQ(t.session().eGameSession, EGameSession::Tribunal);
    EXPECT_TRUE(t.TribunalShown());
    EXPECT_TRUE(t.session().isInTribunal);
    EXPECT_FALSE(t.PanelShown("EatPanel"));
    EXPECT_FALSE(t.DinerCanvasShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(t.session().IsFailed_晕碳);
  }
  {
    MealFixture t("简单", 0);
    t.StepToEat();
    t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
    EXPECT_EQ(t.session().eGameSession, EGameSession::Failed);
    EXPECT_TRUE(t.session().IsFailed_晕碳);
    EXPECT_FALSE(t.TribunalShown());
    EXPECT_EQ(t.court->opened, 0);
    EXPECT_TRUE(t.PanelShown("FailedPanel"));
    EXPECT_FALSE(t.DinerCanvasShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(t.Played("SFX_游戏失败"), 1);
  }
}

TEST(GamePlayManager, ResumingDuringACourtKeepsTheOneSessionAndLeavesTheEatingPanelAlone) {
  MealFixture t;
  t.StepToEat();
  t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
  t.session().ChangeGameSessionAndUI(EGameSession::Pause);
  // Hidden by hand, so that the check at the end would notice if resuming the court showed the
  // panel again.
  t.ui().FindChild("EatPanel")->SetActive(false);
  t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
  EXPECT_EQ(t.session().eGameSession, EGameSession::Tribunal);
  // The pause left the court object shown, so returning to Tribunal does not enable it a second
  // time.
  EXPECT_EQ(t.court->opened, 1);
  EXPECT_FALSE(t.PanelShown("EatPanel"));
}

// Hiding a shown court asks for Eat from inside the call; Win and Failed must still be final.
TEST(GamePlayManager, WinAndFailedStayFinalWhenTheyHideAShownCourt) {
  for (EGameSession result : {EGameSession::Win, EGameSession::Failed}) {
    SCOPED_TRACE(std::string(GamePlayManager::Name(result)));
    MealFixture t;
    t.StepToEat();
    t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
    t.session().ChangeGameSessionAndUI(result);
    EXPECT_EQ(t.session().eGameSession, result);
    EXPECT_FALSE(t.TribunalShown());
    // The flag is cleared by the probe's OnDisable, which proves that its request for Eat was made
    // and did not replace the result.
    EXPECT_FALSE(t.session().isInTribunal);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  }
}

TEST(GamePlayManager, WinningRecordsTheLevelAndOpensTheNext) {
  MealFixture t;
  t.StepToEat();
  t.session().ChangeGameSessionAndUI(EGameSession::Win);
  System_ArchiveData_MapData& archive = *DataManager::Instance()->System_ArchiveData_MapData;
  // 简单 is the fixture's default level. Winning it marks it complete and unlocks 常规 in the archive
  // held by the persistent DataManager.
  EXPECT_TRUE(archive.GetData_MapDataByName("简单")->isComplete);
  EXPECT_TRUE(archive.GetData_MapDataByName("常规")->isUnlocked);
  EXPECT_GE(t.Played("SFX_游戏胜利"), 1);
}

TEST(GamePlayManager, MealClockRunsOnlyInEatAndFailsForTimeAtExactlyZero) {
  MealFixture t;
  t.StepToEat();
  const float atEat = t.session().GameTime;
  // Six frames of 1/60 second take 0.1 seconds off the clock.
  t.world.Step(6);
  EXPECT_NEAR(t.session().GameTime, atEat - 0.1f, 1e-4f);
  for (EGameSession still : {EGameSession::Pause, EGameSession::Teach, EGameSession::Tribunal}) {
    SCOPED_TRACE(std::string(GamePlayManager::Name(still)));
    // Writes the field directly, which skips the panel and time scale changes. With the scale then
    // forced to 1, game time keeps running, so the phase alone must be what holds the clock.
    t.session().eGameSession = still;
    const float before = t.session().GameTime;
    engine::Time::SetTimeScale(1.0f);
    t.world.Step(10);
    EXPECT_FLOAT_EQ(t.session().GameTime, before);
  }
  t.session().eGameSession = EGameSession::Eat;
  t.session().GameTime = 1.0f / 60.0f;  // exactly one frame of the fixed clock
  // One frame takes the clock from 1/60 to 0. Reaching zero is enough to fail; it need not go
  // below.
  t.world.Step();
  EXPECT_EQ(t.session().eGameSession, EGameSession::Failed);
  EXPECT_TRUE(t.session().IsFailed_时间到);
  EXPECT_FLOAT_EQ(t.session().GameTime, 0.0f);
  EXPECT_TRUE(t.PanelShown("FailedPanel"));
}

TEST(GamePlayManager, EveryLoadHasAFreshManagerAndLeavingAFrozenSceneRestoresTime) {
  MealFixture t;
  t.StepToEat();
  GamePlayManager* first = &t.session();
  // Dirties the state that must not pass to the next manager: a failure flag, the Failed phase and
  // a frozen time scale.
  first->IsFailed_时间到 = true;
  first->ChangeGameSessionAndUI(EGameSession::Failed);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  t.world.engine().scenes().LoadScene("GamePlay");
  t.world.Step();
  // Time is released by the end of the frame that swaps the scenes, before the frame in which the
  // new manager starts.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  t.world.Step();
  GamePlayManager& second = t.session();
  EXPECT_EQ(second.eGameSession, EGameSession::Ready);
  EXPECT_FALSE(second.IsFailed_时间到);
  // The full time of 简单, read again from its tuning row.
  EXPECT_FLOAT_EQ(second.GameTime, 60.0f);
  EXPECT_EQ(engine::FindObjectsOfType<GamePlayManager>().size(), 1u);
}

TEST(GamePlayManager, TextLookupTakesTheFirstRowOfSceneAndKeyExactly) {
  MealFixture t;
  // The key comes first and the scene second. The right key under another scene, or just the first
  // character of the key, finds nothing and gives null.
  const UILanguageData* row = t.session().GetLanguageData("开头", "游戏内");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->CN, "开饭啦！");
  EXPECT_EQ(t.session().GetLanguageData("开头", "主界面"), nullptr);
  EXPECT_EQ(t.session().GetLanguageData("开", "游戏内"), nullptr);
}
