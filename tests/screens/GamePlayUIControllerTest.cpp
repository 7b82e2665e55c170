#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "screens/GamePlayUIController.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "session/UILanguageData.h"
#include "support/PlaySceneFixture.h"
#include "support/TestWorld.h"

using EGameSession = GamePlayManager::EGameSession;

namespace {

// The real play scene at the start of the meal, with a bare "Main" to leave to.
struct Screens : testing_support::PlaySceneFixture {
  explicit Screens(const std::string& level = "简单", bool chinese = true)
      : PlaySceneFixture(level, chinese) {
    world.AddScene("Main", [](engine::Scene& s) { s.CreateRoot("Menu"); });
  }

  static engine::GameObject& At(const std::string& path) {
    engine::GameObject* ui = engine::FindGameObject("GamePlayUI");
    EXPECT_NE(ui, nullptr);
    engine::GameObject* object = ui != nullptr ? ui->FindChild(path) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  static bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  static std::string TextAt(const std::string& path) { return At(path).GetComponent<engine::Text>()->text; }
  void Click(const std::string& path) { EXPECT_TRUE(world.Click(At(path))) << path; }
  // The row's text in the scene's language.
  std::string Row(const std::string& key, bool chinese = true) {
    const UILanguageData* row = session().GetLanguageData(key, "游戏内");
    EXPECT_NE(row, nullptr) << key;
    return row == nullptr ? std::string() : (chinese ? row->CN : row->JP);
  }
  static int ClickSounds() {
    auto& recorder = dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioSystem::Current()->backend());
    int n = 0;
    for (const auto& play : recorder.plays())
      n += play.clip.str().find("按钮通用") != std::string::npos ? 1 : 0;
    return n;
  }
  static bool InMenu() { return engine::FindGameObject("Menu") != nullptr; }
  static DataManager& Data() { return *DataManager::Instance(); }
};

constexpr const char* kWinButtons = "WinPanel/BK/NR/Button/";

constexpr const char* kFailedButtons = "FailedPanel/BK/NR/Button/";

}  // namespace

// Win and failed freeze the game; their buttons wait out 1.5 s of real time, then act.
TEST(GamePlayUIController, ResultButtonsActOnlyAfterOneAndAHalfSecondsOfRealTime) {
  struct Case {
    EGameSession result;
    std::string button;
    const char* leadsTo;  // the level the play scene then holds, or null for the level list
  };
  const Case cases[] = {
      {EGameSession::Win, std::string(kWinButtons) + "Button_NextLevel", "常规"},
      {EGameSession::Win, std::string(kWinButtons) + "Button_SelectLevel", nullptr},
      {EGameSession::Failed, std::string(kFailedButtons) + "Button_RestartGame", "简单"},
      {EGameSession::Failed, std::string(kFailedButtons) + "Button_SelectLevel", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Screens t;
    t.session().ChangeGameSessionAndUI(c.result);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    GamePlayManager* before = &t.session();
    const int sounds = Screens::ClickSounds();

    t.world.StepSeconds(1.35);  // the tap's two frames still end inside the 1.5 s
    t.Click(c.button);
    t.world.Step();
    EXPECT_EQ(GamePlayManager::Instance(), before);
    EXPECT_FALSE(Screens::InMenu());
    EXPECT_FALSE(Screens::Data().IsSelectPanel);
    EXPECT_EQ(Screens::Data().LevelName, "简单");
    EXPECT_EQ(Screens::ClickSounds(), sounds);
    EXPECT_FALSE(t.screens().isCanO());

    t.world.StepSeconds(0.15);
    EXPECT_TRUE(t.screens().isCanO());
    t.Click(c.button);
    t.world.Step();
    EXPECT_EQ(Screens::ClickSounds(), sounds + 1);
    if (c.leadsTo != nullptr) {
      ASSERT_NE(GamePlayManager::Instance(), before);
      EXPECT_EQ(GamePlayManager::Instance()->LevelName, c.leadsTo);
      EXPECT_EQ(Screens::Data().LevelName, c.leadsTo);
      EXPECT_FALSE(Screens::Data().IsSelectPanel);
    } else {
      EXPECT_TRUE(Screens::InMenu());
      EXPECT_TRUE(Screens::Data().IsSelectPanel);
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

// The pause panel's buttons are not held back: leaving through it opens the menu's start page.
TEST(GamePlayUIController, PauseButtonsActAtOnceWhileTimeIsFrozen) {
  Screens t;
  t.Click("Button/Button_Pause");
  ASSERT_EQ(t.session().eGameSession, EGameSession::Pause);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(Screens::Shown("EatPanel/Button_Teach"));
  t.Click("PausePanel/BKImage/Button/Button_ExitLevel");
  t.world.Step();
  EXPECT_TRUE(Screens::InMenu());
  EXPECT_FALSE(Screens::Data().IsSelectPanel);
}

// The failed panel names the first reason set, in the order time, carb coma, lost suit.
TEST(GamePlayUIController, TheFailedPanelNamesTheFirstReasonInItsOrder) {
  struct Case {
    bool time, coma, suit;
    const char* key;  // null: no reason, the label keeps its text
  };
  const Case cases[] = {
      {true, true, true, "失败界面_时间到"},  {true, true, false, "失败界面_时间到"},
      {true, false, true, "失败界面_时间到"}, {false, true, true, "失败界面_晕碳"},
      {false, true, false, "失败界面_晕碳"},  {false, false, true, "失败界面_胃胜诉"},
      {false, false, false, nullptr},
  };
  for (bool chinese : {true, false}) {
    Screens t("简单", chinese);
    const std::string reason = "FailedPanel/BK/NR/Reason";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(chinese ? "CN " : "JP ") + (c.key != nullptr ? c.key : "none") + " " +
                   std::to_string(c.time) + std::to_string(c.coma) + std::to_string(c.suit));
      Screens::At(reason).GetComponent<engine::Text>()->text = "?";
      t.session().IsFailed_时间到 = c.time;
      t.session().IsFailed_晕碳 = c.coma;
      t.session().IsFailed_胃胜诉 = c.suit;
      t.session().ChangeGameSessionAndUI(EGameSession::Failed);
      t.world.Step();
      EXPECT_TRUE(Screens::Shown(reason));
      EXPECT_EQ(Screens::TextAt(reason), c.key != nullptr ? t.Row(c.key, chinese) : "?");
      EXPECT_EQ(Screens::TextAt("FailedPanel/BK/NR/Heading"), t.Row("失败界面_失败", chinese));
    }
  }
}

// Eating the last piece turns the side-dish button off and lays the used-up face of the
// scene's language over it; showing the eating panel again turns it on for one frame only.
TEST(GamePlayUIController, TheUsedUpSideDishSwitchesTheButtonsFace) {
  const std::string button = "EatPanel/Button_XiaoCai";
  for (bool chinese : {true, false}) {
    SCOPED_TRACE(chinese ? "CN" : "JP");
    Screens t("简单", chinese);
    const std::string fresh = button + (chinese ? "/JH_CN" : "/JH_JP");
    const std::string done = button + (chinese ? "/W_CN" : "/W_JP");
    const std::string otherDone = button + (chinese ? "/W_JP" : "/W_CN");
    auto& dish = *Screens::At(button).GetComponent<engine::Button>();
    EXPECT_TRUE(Screens::Shown(fresh));
    EXPECT_FALSE(Screens::Shown(button + (chinese ? "/JH_JP" : "/JH_CN")));

    const int pieces = t.diner().PiecesLeft();
    ASSERT_GT(pieces, 1);
    for (int i = 0; i < pieces - 1; ++i) t.Click(button);
    EXPECT_EQ(t.diner().PiecesLeft(), 1);
    EXPECT_TRUE(dish.interactable);
    EXPECT_FALSE(Screens::Shown(done));

    t.Click(button);
    t.world.Step();
    EXPECT_EQ(t.diner().PiecesLeft(), 0);
    EXPECT_FALSE(dish.interactable);
    EXPECT_TRUE(Screens::Shown(done));
    EXPECT_FALSE(Screens::Shown(otherDone));

    const int bites = t.diner().CurrentCompleteGameValue;
    t.Click(button);  // a tap on the spent button is only a bite
    EXPECT_EQ(t.diner().PiecesLeft(), 0);
    EXPECT_EQ(t.diner().CurrentCompleteGameValue, bites + 1);

    t.session().ChangeGameSessionAndUI(EGameSession::Eat);
    EXPECT_TRUE(dish.interactable);
    t.world.Step();
    EXPECT_FALSE(dish.interactable);
    EXPECT_TRUE(Screens::Shown(done));
  }
}

// The win panel of the last level has no way on; every other level's leads to the next one,
// which the win itself has opened, or which stays finished when it was played before.
TEST(GamePlayUIController, TheNextLevelButtonFollowsTheArchive) {
  struct Case {
    const char* level;
    bool nextFinishedBefore;
    const char* next;  // null: the last level
  };
  const Case cases[] = {
      {"简单", false, "常规"},
      {"简单", true, "常规"},
      {"炼狱", false, "登仙"},
      {"登仙", false, nullptr},
  };
  const std::string next = std::string(kWinButtons) + "Button_NextLevel";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + (c.nextFinishedBefore ? " replayed" : ""));
    Screens t(c.level);
    System_ArchiveData_MapData& archive = *Screens::Data().System_ArchiveData_MapData;
    if (c.nextFinishedBefore) archive.SetData_CompleteLevel(c.next, 1);
    if (c.next != nullptr) {
      EXPECT_EQ(archive.GetData_MapDataByName(c.next)->isUnlocked, false);
      EXPECT_EQ(archive.GetData_MapDataByName(c.next)->isComplete, c.nextFinishedBefore);
    }

    t.session().ChangeGameSessionAndUI(EGameSession::Win);
    t.world.StepSeconds(1.6);
    EXPECT_EQ(Screens::TextAt("WinPanel/BK/NR/Text"),
              t.Row(c.next == nullptr ? "胜利界面_通关登仙" : "胜利界面_干饭成功"));
    if (c.next == nullptr) {
      EXPECT_FALSE(Screens::Shown(next));
      EXPECT_TRUE(Screens::Shown(std::string(kWinButtons) + "Button_SelectLevel"));
      // Alone, the level-list button stands in the middle of the card.
      const engine::Rect card = testing_support::CanvasRectOf(Screens::At("WinPanel/BK"));
      const engine::Rect alone =
          testing_support::CanvasRectOf(Screens::At(std::string(kWinButtons) + "Button_SelectLevel"));
      EXPECT_NEAR(alone.x + alone.width * 0.5f, card.x + card.width * 0.5f, 1.0f);
      // Shown by hand anyway, it stays inert: the last level has nowhere to go.
      GamePlayManager* before = &t.session();
      const int sounds = Screens::ClickSounds();
      Screens::At(next).SetActive(true);
      t.Click(next);
      t.world.Step();
      EXPECT_EQ(GamePlayManager::Instance(), before);
      EXPECT_EQ(Screens::ClickSounds(), sounds);
      continue;
    }
    EXPECT_TRUE(Screens::Shown(next));
    EXPECT_EQ(archive.GetData_MapDataByName(c.next)->isUnlocked, !c.nextFinishedBefore);
    EXPECT_EQ(archive.GetData_MapDataByName(c.next)->isComplete, c.nextFinishedBefore);
    t.Click(next);
    t.world.Step();
    EXPECT_EQ(GamePlayManager::Instance()->LevelName, c.next);
    EXPECT_EQ(GamePlayManager::Instance()->eGameSession, EGameSession::Ready);
  }
}

// The back key presses the button a player would reach for, and takes no bite: the pause button
// while eating or in court and resume on the pause panel, the teaching page's close button, and
// the level list from a result once its buttons act. Esc and a game pad's B alike.
TEST(GamePlayUIController, TheBackKeyPausesResumesClosesTheTeachingPageAndLeavesAResult) {
  for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::GamepadB}) {
    SCOPED_TRACE(key == engine::KeyCode::Escape ? "Esc" : "pad B");
    Screens t;
    auto back = [&t, key] {
      t.world.TapKey(key);
      t.world.Step(2);
    };
    back();
    EXPECT_EQ(t.session().eGameSession, EGameSession::Pause);
    EXPECT_TRUE(Screens::Shown("PausePanel"));
    back();
    EXPECT_EQ(t.session().eGameSession, EGameSession::Eat);
    EXPECT_FALSE(Screens::Shown("PausePanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(t.diner().CurrentCompleteGameValue, 0);

    t.Click("EatPanel/Button_Teach");
    ASSERT_EQ(t.session().eGameSession, EGameSession::Teach);
    back();
    EXPECT_EQ(t.session().eGameSession, EGameSession::Eat);
    EXPECT_FALSE(Screens::Shown("TeachPanel_CN"));
    EXPECT_TRUE(Screens::Shown("Button/Button_Pause"));

    t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
    t.world.Step();
    back();
    EXPECT_EQ(t.session().eGameSession, EGameSession::Pause);
    back();
    EXPECT_EQ(t.session().eGameSession, EGameSession::Tribunal);

    t.session().ChangeGameSessionAndUI(key == engine::KeyCode::Escape ? EGameSession::Failed
                                                                      : EGameSession::Win);
    back();
    EXPECT_FALSE(Screens::InMenu()) << "the result's buttons still wait";
    t.world.StepSeconds(1.5);
    back();
    EXPECT_TRUE(Screens::InMenu());
    EXPECT_TRUE(Screens::Data().IsSelectPanel);
  }
}

// The in-game teaching page says the rules on its caption strip, in the page's language.
TEST(GamePlayUIController, TheTeachingPageSaysTheRulesInItsLanguage) {
  for (bool chinese : {true, false}) {
    SCOPED_TRACE(chinese ? "CN" : "JP");
    Screens t("简单", chinese);
    t.Click("EatPanel/Button_Teach");
    const std::string page = chinese ? "TeachPanel_CN" : "TeachPanel_JP";
    ASSERT_TRUE(Screens::Shown(page));
    engine::GameObject* caption = engine::FindGameObject("GamePlayUI")->FindChild(page + "/Page/Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<engine::Text>()->text, t.Row("关卡_简单_教学", chinese));
  }
}

// A pause in court, during the plea: the pause panel lies over the plea card and its answers,
// drawn and pressed on top; resumed, the court is on top again.
TEST(GamePlayUIController, APauseInCourtShowsItsPanelOverThePlea) {
  Screens t;
  t.session().ChangeGameSessionAndUI(EGameSession::Tribunal);
  t.world.StepSeconds(0.5);
  auto order = [](const char* root) {
    const std::vector<engine::Canvas*> canvases = engine::UILayout::Canvases(engine::Engine::Get());
    for (std::size_t i = 0; i < canvases.size(); ++i) {
      const engine::GameObject* o = &canvases[i]->gameObject();
      while (o->parent() != nullptr) o = o->parent();
      if (o->name == root) return static_cast<int>(i);
    }
    return -1;
  };
  ASSERT_NE(order("Tribunal"), -1);
  EXPECT_LT(order("GamePlayUI"), order("Tribunal"));
  t.Click("Button/Button_Pause");
  ASSERT_EQ(t.session().eGameSession, EGameSession::Pause);
  t.world.Step();
  EXPECT_GT(order("GamePlayUI"), order("Tribunal"));
  t.Click("PausePanel/Title/Button_ReturnGame");
  t.world.Step();
  ASSERT_EQ(t.session().eGameSession, EGameSession::Tribunal);
  EXPECT_LT(order("GamePlayUI"), order("Tribunal"));

  // The restart button lies where the plea's answers are: the press is the pause panel's.
  t.Click("Button/Button_Pause");
  t.world.Step();
  GamePlayManager* before = &t.session();
  t.Click("PausePanel/BKImage/Button/Button_RestartGame");
  t.world.Step();
  EXPECT_NE(GamePlayManager::Instance(), before) << "the level starts again";
}

// On the win and failed cards the lines of text keep clear of the buttons under them.
TEST(GamePlayUIController, TheResultCardsLinesKeepClearOfTheirButtons) {
  struct Case {
    EGameSession result;
    const char* card;
    std::vector<std::string> lines;
  };
  const Case cases[] = {{EGameSession::Win, "WinPanel", {"BK/NR/Text"}},
                        {EGameSession::Failed, "FailedPanel", {"BK/NR/Heading", "BK/NR/Reason"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Screens t;
    t.session().ChangeGameSessionAndUI(c.result);
    t.world.StepSeconds(1.6);  // the card has popped in to its full size
    const std::string card = c.card;
    const engine::Rect buttons =
        testing_support::CanvasRectOf(Screens::At(card + "/BK/NR/Button/Button_SelectLevel"));
    for (const std::string& line : c.lines) {
      const engine::Rect text = testing_support::CanvasRectOf(Screens::At(card + "/" + line));
      EXPECT_LE(text.y + text.height + 16.0f, buttons.y) << line;
    }
  }
}
