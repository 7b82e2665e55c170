#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Textures.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "persistence/AudioSystemManager.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "publisher/Splansh2024.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuScenes.h"
#include "screens/FocusPause.h"
#include "screens/LoadManager.h"
#include "screens/MianMenuManager.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// The real menu with the real tables, a fresh data folder, and a bare "GamePlay" to go to.
struct Menu {
  testing_support::TempFolder folder;
  GameTables tables;  // outlives the world: its scenes read it to the end
  TestWorld world;

  Menu() {
    world.engine().AddModule<engine::DataFolder>(folder.path());
    engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    tables.Import(std::string(CARBCOURT_SOURCE_DIR "/data"));
    world.AddScene("Load", [this](engine::Scene& s) { scenes::BuildLoadScene(s, tables); });
    world.AddScene("Main", [this](engine::Scene& s) { scenes::BuildMainScene(s, tables); });
    world.AddScene("GamePlay", [](engine::Scene& s) { s.CreateRoot("Table"); });
  }
  void Open(const char* scene = "Main") {
    world.engine().Start(scene);
    world.Step();
  }

  engine::GameObject& At(const std::string& path) const {
    engine::GameObject* menu = engine::FindGameObject("MainMenu");
    EXPECT_NE(menu, nullptr);
    engine::GameObject* object = menu != nullptr ? menu->FindChild(path) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  bool Shown(const std::string& path) const { return At(path).activeInHierarchy(); }
  std::string TextAt(const std::string& path) const { return At(path).GetComponent<engine::Text>()->text; }
  // A tap in the middle of the object, as a player's finger.
  void Click(const std::string& path) { EXPECT_TRUE(world.Click(At(path))) << path; }
  std::vector<std::string> Sounds() const {
    auto& recorder = dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioSystem::Current()->backend());
    std::vector<std::string> out;
    for (const auto& play : recorder.plays()) {
      const std::string& path = play.clip;
      std::string clip = path.substr(path.find_last_of('/') + 1);
      out.push_back(clip.substr(0, clip.find_last_of('.')));
    }
    return out;
  }
  static std::string Entry(const std::string& level) {
    return "Canvas/LevelPanel/Button_Level/Button_" + level;
  }
};

}  // namespace

TEST(MainMenu, AFreshInstallOpensTheFirstLevelOnlyAndHidesTheLast) {
  Menu m;
  m.Open();
  EXPECT_TRUE(m.Shown("Canvas/Button"));
  EXPECT_FALSE(m.Shown("Canvas/LevelPanel"));
  m.Click("Canvas/Button/1/Button_Start");
  ASSERT_TRUE(m.Shown("Canvas/LevelPanel"));
  EXPECT_FALSE(m.Shown("Canvas/Button"));
  EXPECT_FALSE(m.Shown(Menu::Entry("简单") + "/Mask"));
  for (const char* locked : {"常规", "猎奇", "疯狂", "炼狱"})
    EXPECT_TRUE(m.Shown(Menu::Entry(locked) + "/Mask")) << locked;
  EXPECT_FALSE(m.Shown(Menu::Entry("登仙")));
  EXPECT_EQ(m.TextAt(Menu::Entry("简单") + "/Button/Text"), "简单");
  EXPECT_EQ(m.TextAt("Canvas/Button/1/Button_Start/Text"), "开始干饭");
}

TEST(MainMenu, ALevelButtonStartsThatLevelWithItsSoundAndALockedOneStartsNothing) {
  Menu m;
  m.Open();
  m.Click("Canvas/Button/1/Button_Start");
  m.Click(Menu::Entry("常规") + "/Button");  // under its lock
  EXPECT_EQ(m.world.scene().name(), "Main");
  EXPECT_EQ(DataManager::Instance()->LevelName, "简单");

  m.Click(Menu::Entry("简单") + "/Button");
  EXPECT_EQ(m.world.scene().name(), "GamePlay");
  EXPECT_EQ(DataManager::Instance()->LevelName, "简单");
  auto sounds = m.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SFX_选关按钮"), 1);
}

TEST(MainMenu, TheLastLevelAppearsOpenOnceItsPredecessorIsDoneAndTheListOpensWhenAsked) {
  Menu m;
  m.Open();
  DataManager::Instance()->System_ArchiveData_MapData->SetData_CompleteLevel("炼狱", 10);
  DataManager::Instance()->IsSelectPanel = true;
  m.world.engine().scenes().LoadScene("Main");
  m.world.Step(2);
  EXPECT_TRUE(m.Shown("Canvas/LevelPanel"));
  EXPECT_FALSE(m.Shown("Canvas/Button"));
  EXPECT_TRUE(m.Shown(Menu::Entry("登仙")));
  EXPECT_FALSE(m.Shown(Menu::Entry("登仙") + "/Mask"));
  EXPECT_FALSE(m.Shown(Menu::Entry("炼狱") + "/Mask"));
  DataManager::Instance()->IsSelectPanel = false;
}

TEST(MainMenu, SwitchingLanguageSwapsCaptionsRereadsTextsSavesTheChoiceAndSpeaksIt) {
  Menu m;
  m.Open();
  m.Click("Canvas/Button/1/Button_Setting");
  ASSERT_TRUE(m.Shown("Canvas/SettingPanel"));
  EXPECT_TRUE(m.Shown("Canvas/SettingPanel/BK/Flag_CN"));
  EXPECT_TRUE(m.Shown("Canvas/Button/1/Button_Setting/Text"));
  EXPECT_FALSE(m.Shown("Canvas/Button/1/Button_Setting/Text_JP"));
  std::size_t before = m.Sounds().size();

  m.Click("Canvas/SettingPanel/BK/Button_LanguageR");
  EXPECT_FALSE(DataManager::Instance()->IsCNLanguage);
  EXPECT_FALSE(m.Shown("Canvas/SettingPanel/BK/Flag_CN"));
  for (const char* button : {"Button_Setting", "Button_Teach", "Button_SL"}) {
    EXPECT_FALSE(m.Shown(std::string("Canvas/Button/1/") + button + "/Text")) << button;
    EXPECT_TRUE(m.Shown(std::string("Canvas/Button/1/") + button + "/Text_JP")) << button;
  }
  EXPECT_EQ(m.TextAt("Canvas/Button/1/Button_Start/Text"), "スタート");
  EXPECT_EQ(m.TextAt(Menu::Entry("简单") + "/Button/Text"), "かんたん");
  EXPECT_EQ(engine::Text::currentLanguage(), engine::TextLanguage::Japanese);
  auto sounds = m.Sounds();
  std::vector<std::string> heard(sounds.begin() + static_cast<long>(before), sounds.end());
  std::vector<std::string> spoken;
  for (const auto& s : heard) {
    if (s != "SFX_按钮通用") spoken.push_back(s);
  }
  EXPECT_EQ(spoken, (std::vector<std::string>{"SFX_语言切换三角按钮", "SFX_说日语"}));
  std::ifstream file(m.folder.path() / "ArchiveData_MapData.json");
  std::stringstream saved;
  saved << file.rdbuf();
  EXPECT_NE(saved.str().find("false"), std::string::npos);

  m.Click("Canvas/SettingPanel/BK/Button_LanguageL");
  EXPECT_TRUE(DataManager::Instance()->IsCNLanguage);
  EXPECT_EQ(m.Sounds().back(), "SFX_说中文");
  EXPECT_EQ(m.TextAt("Canvas/Button/1/Button_Start/Text"), "开始干饭");
}

TEST(MainMenu, SlidersAndMuteMarksShowTheRunsSoundSettings) {
  Menu m;
  m.Open();
  AudioSystemManager* audio = DataManager::Instance()->AudioSystemManager;
  audio->SetSFX_Volume(0.25f);
  audio->SetBGM_Volume(0.75f);
  audio->SetBGM_IsSoundOff();
  m.world.engine().scenes().LoadScene("Main");
  m.world.Step(2);
  EXPECT_FLOAT_EQ(m.At("Canvas/SettingPanel/BK/SFX/Slider").GetComponent<engine::Slider>()->value(), 0.25f);
  EXPECT_FLOAT_EQ(m.At("Canvas/SettingPanel/BK/BGM/Slider").GetComponent<engine::Slider>()->value(), 0.75f);
  EXPECT_FLOAT_EQ(audio->CurrentVolume_SFX(), 0.25f) << "showing the value changed nothing";
  EXPECT_FALSE(m.At("Canvas/SettingPanel/BK/SFX/Button_Mute/Off").activeSelf());
  EXPECT_TRUE(m.At("Canvas/SettingPanel/BK/BGM/Button_Mute/Off").activeSelf());

  m.Click("Canvas/Button/1/Button_Setting");
  m.Click("Canvas/SettingPanel/BK/SFX/Button_Mute");
  EXPECT_TRUE(audio->IsSoundOff_SFX());
  EXPECT_TRUE(m.Shown("Canvas/SettingPanel/BK/SFX/Button_Mute/Off"));
  audio->SetSFX_IsSoundOff();
  audio->SetBGM_IsSoundOff();
}

TEST(MainMenu, TheBackKeyClosesThePanelOnTopThenGoesBackAPageThenAsksBeforeQuitting) {
  Menu m;
  m.Open();
  m.Click("Canvas/Button/1/Button_Start");
  m.Click("Canvas/LevelPanel/Button_Back");
  EXPECT_TRUE(m.Shown("Canvas/Button"));

  m.Click("Canvas/Button/1/Button_Start");
  m.world.TapKey(engine::KeyCode::Escape);
  m.world.Step();
  EXPECT_TRUE(m.Shown("Canvas/Button")) << "back from the level list to the start page";
  m.Click("Canvas/Button/1/Button_Setting");
  m.world.TapKey(engine::KeyCode::GamepadB);
  m.world.Step();
  EXPECT_FALSE(m.Shown("Canvas/SettingPanel"));
  m.world.TapKey(engine::KeyCode::Escape);
  m.world.Step();
  EXPECT_TRUE(m.Shown("Canvas/QuitPanel"));
  EXPECT_EQ(m.TextAt("Canvas/QuitPanel/BK/Text"), "要退出游戏吗？");
  m.world.TapKey(engine::KeyCode::Escape);
  m.world.Step();
  EXPECT_FALSE(m.Shown("Canvas/QuitPanel"));
  EXPECT_FALSE(m.world.engine().quitRequested());
  m.world.TapKey(engine::KeyCode::Escape);
  m.world.Step();
  m.Click("Canvas/QuitPanel/BK/Button_Yes");
  EXPECT_TRUE(m.world.engine().quitRequested());
}

// The back key closes what lies on top as its own close button would, and nothing behind it
// opens: the privacy note, the extras over the menu (a screen's pop-ups before the screen, their
// home last), the court guide before the teaching page under it.
TEST(MainMenu, TheBackKeyClosesTheScreenOnTopAsItsCloseButtonWould) {
  Splansh2024::isNoFirst = false;  // the first menu of a run
  Menu m;
  m.Open();
  auto back = [&m] {
    m.world.TapKey(engine::KeyCode::Escape);
    m.world.Step();
  };
  engine::GameObject& extras = *engine::FindGameObject("AdMore");
  auto extra = [&extras](const std::string& path) { return extras.FindChild(path)->activeInHierarchy(); };

  m.world.StepSeconds(2.1);  // the privacy note pops up two seconds into the first menu
  ASSERT_TRUE(m.Shown("Canvas/Splansh2024/poPre"));
  back();
  EXPECT_FALSE(m.Shown("Canvas/Splansh2024/poPre"));
  EXPECT_FALSE(m.Shown("Canvas/QuitPanel"));

  m.Click("Canvas/Button/Button_Extras");
  ASSERT_TRUE(extra("主页"));
  for (const char* screen : {"签到", "抽奖", "体力"}) {
    SCOPED_TRACE(screen);
    EXPECT_TRUE(m.world.Click(*extras.FindChild(std::string("主页/BK/Button_") + screen)));
    ASSERT_TRUE(extra(screen));
    back();
    EXPECT_FALSE(extra(screen));
    EXPECT_TRUE(extra("主页"));
    EXPECT_FALSE(m.Shown("Canvas/QuitPanel"));
  }
  // The sign-in's claim takes the plain prize, then its note goes, then the calendar.
  EXPECT_TRUE(m.world.Click(*extras.FindChild("主页/BK/Button_签到")));
  EXPECT_TRUE(m.world.Click(*extras.FindChild("签到/BK/主签到/Day1/guang")));
  ASSERT_TRUE(extra("签到/领取"));
  back();
  EXPECT_FALSE(extra("签到/领取"));
  EXPECT_TRUE(m.world.LogContains(engine::LogLevel::Info, "签到成功，奖励处理"));
  EXPECT_FALSE(extra("签到/BK/主签到/Day1/guang")) << "the day is taken";
  EXPECT_TRUE(extra("签到/签到成功"));
  back();
  EXPECT_FALSE(extra("签到/签到成功"));
  EXPECT_TRUE(extra("签到"));
  back();
  back();
  EXPECT_FALSE(extra("主页"));
  EXPECT_FALSE(m.Shown("Canvas/QuitPanel"));

  // The guide, then the teaching page, which opens next time in the new language only.
  m.Click("Canvas/Button/1/Button_Teach");
  m.At("Canvas/TeachPanel/Guide").SetActive(true);  // its button waits for a video
  back();
  EXPECT_FALSE(m.Shown("Canvas/TeachPanel/Guide"));
  EXPECT_TRUE(m.Shown("Canvas/TeachPanel/BK/Teach_CN"));
  back();
  EXPECT_FALSE(m.Shown("Canvas/TeachPanel"));
  m.Click("Canvas/Button/1/Button_Setting");
  m.Click("Canvas/SettingPanel/BK/Button_LanguageR");
  back();
  m.Click("Canvas/Button/1/Button_Teach");
  EXPECT_TRUE(m.Shown("Canvas/TeachPanel/BK/Teach_JP"));
  EXPECT_FALSE(m.Shown("Canvas/TeachPanel/BK/Teach_CN"));
  back();
  back();
  EXPECT_TRUE(m.Shown("Canvas/QuitPanel")) << "with nothing open, it asks before quitting";
}

// The extras' buttons click as the menu's do: opening them, a screen of theirs and its close.
TEST(MainMenu, TheExtrasButtonsClickAsTheMenusDo) {
  Menu m;
  m.Open();
  engine::GameObject& extras = *engine::FindGameObject("AdMore");
  const std::size_t before = m.Sounds().size();
  m.Click("Canvas/Button/Button_Extras");
  EXPECT_TRUE(m.world.Click(*extras.FindChild("主页/BK/Button_体力")));
  EXPECT_TRUE(m.world.Click(*extras.FindChild("体力/BK/Button_Close")));
  EXPECT_TRUE(m.world.Click(*extras.FindChild("主页/BK/Button_Close")));
  EXPECT_FALSE(extras.FindChild("主页")->activeInHierarchy());
  const auto sounds = m.Sounds();
  EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<long>(before), sounds.end()),
            std::vector<std::string>(4, "SFX_按钮通用"));
}

// A screen opened from the extras' home lies over the home's card: the home's close button is
// either under the new screen's card or under its own close button, so only one close button
// shows at a time.
TEST(MainMenu, AScreenOpenedFromTheExtrasHidesTheHomesCloseButton) {
  Menu m;
  m.Open();
  auto inside = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
  };
  engine::GameObject& extras = *engine::FindGameObject("AdMore");
  m.Click("Canvas/Button/Button_Extras");
  const engine::Rect homeClose = testing_support::CanvasRectOf(*extras.FindChild("主页/BK/Button_Close"));
  struct Screen {
    const char* button;
    const char* card;   // its opaque card, if it has one
    const char* close;  // its close button
  };
  const Screen screens[] = {{"Button_签到", "签到/BK", "签到/BK/Button_Close"},
                            {"Button_抽奖", nullptr, "抽奖/主抽奖/关闭"},
                            {"Button_体力", "体力/BK", "体力/BK/Button_Close"}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.button);
    EXPECT_TRUE(m.world.Click(*extras.FindChild(std::string("主页/BK/") + screen.button)));
    engine::GameObject& close = *extras.FindChild(screen.close);
    ASSERT_TRUE(close.activeInHierarchy());
    const engine::Rect own = testing_support::CanvasRectOf(close);
    const bool underCard = screen.card != nullptr &&
                           inside(homeClose, testing_support::CanvasRectOf(*extras.FindChild(screen.card)));
    const bool underClose = inside(homeClose, own);
    EXPECT_TRUE(underCard || underClose) << "the home's close button shows beside the screen's own";
    EXPECT_TRUE(m.world.Click(close));
    EXPECT_FALSE(close.activeInHierarchy());
    EXPECT_TRUE(extras.FindChild("主页")->activeInHierarchy()) << "back on the home screen";
  }
}

// Each level's name sits in the middle of its card's name band, inside it: the band is 86 of the
// card picture's 420 rows, from row 298, over the card's full height.
TEST(MainMenu, EachLevelsNameSitsInItsCardsNameBand) {
  Menu m;
  m.Open();
  for (const char* level : MianMenuManager::kLevelNames) {
    SCOPED_TRACE(level);
    const engine::Rect card = testing_support::CanvasRectOf(m.At(Menu::Entry(level) + "/Button"));
    const engine::Rect name = testing_support::CanvasRectOf(m.At(Menu::Entry(level) + "/Button/Text"));
    const float bandTop = card.y + card.height * 298.0f / 420.0f;
    const float bandBottom = card.y + card.height * (298.0f + 86.0f) / 420.0f;
    EXPECT_GE(name.y, bandTop);
    EXPECT_LE(name.y + name.height, bandBottom);
    EXPECT_NEAR(name.y + name.height * 0.5f, (bandTop + bandBottom) * 0.5f, 1.0f);
  }
}

TEST(MainMenu, TeachingOpensInTheCurrentLanguage) {
  Menu m;
  m.Open();
  m.Click("Canvas/Button/1/Button_Teach");
  EXPECT_TRUE(m.Shown("Canvas/TeachPanel/BK/Teach_CN"));
  EXPECT_FALSE(m.Shown("Canvas/TeachPanel/BK/Teach_JP"));
  m.Click("Canvas/TeachPanel/BK/Button_Close");
  EXPECT_FALSE(m.Shown("Canvas/TeachPanel"));
}

TEST(LoadManager, TheMenuOpensOneAndAHalfSecondsAfterTheLoadingScreen) {
  Menu m;
  m.Open("Load");
  engine::Image* image1 = engine::FindGameObject("Image1")->GetComponent<engine::Image>();
  m.world.StepSeconds(0.5);
  EXPECT_NEAR(image1->color.a, 1.0f, 0.05f);
  int frames = 0;
  while (m.world.scene().name() == "Load" && frames < 600) {
    m.world.Step();
    ++frames;
  }
  EXPECT_EQ(m.world.scene().name(), "Main");
  // 1.5 s from the start at 60 frames a second (one frame has run before the loop).
  EXPECT_NEAR(m.world.engine().timeline().time(), 1.5, 2.0 / 60.0);
}

// The pages each screen reads ahead are the ones it draws: the loading screen's own three (its
// first frame waits for the two it draws and for no other), and the menu's as it opens (read while the
// loading screen shows, so that the menu's first frame decodes none).
TEST(LoadManager, EachScreenReadsAheadExactlyThePagesItDrawsAsItOpens) {
  auto files = [](const std::vector<std::string>& pictures) {
    std::set<std::string> out;
    for (const std::string& picture : pictures) out.insert(engine::Textures::Resolve(picture));
    return out;
  };
  struct Case {
    const char* scene;
    int screenHeight;
  } cases[] = {{"Load", 1080}, {"Load", 720}, {"Main", 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenHeight);
    const scenes::OpeningPictures opening = scenes::FirstScreenPictures(c.scene, c.screenHeight);
    std::set<std::string> readAhead = files(opening.firstFrame);
    readAhead.merge(files(opening.soon));
    Menu m;
    m.world.engine().screen().SetSize(c.screenHeight * 16 / 9, c.screenHeight);
    m.Open(c.scene);
    std::set<std::string> drawn;
    for (int frame = 0; frame < 60 && m.world.scene().name() == c.scene; ++frame) {
      for (const engine::DrawCommand& command : m.world.render().lastDrawList().commands) {
        if (command.texture != nullptr && !command.texture->file().empty())
          drawn.insert(command.texture->file());
      }
      m.world.Step();
    }
    EXPECT_EQ(drawn, readAhead) << c.scene;
  }
}

// The loading screen's first frame draws its background and its spinner, each from a page of
// its own, and nothing else: the emblem and the title are transparent then, so their page is
// first uploaded a frame later and the first frame's uploads stay as small as they can be.
// Its background is the one made for the screen's size: 1280 × 720 up to that height, else the
// full one.
TEST(LoadManager, TheLoadingScreensFirstFrameDrawsOnlyTheBackgroundAndTheSpinner) {
  const struct {
    int width;
    int height;
    const char* background;
  } cases[] = {{1280, 720, "UI/LoadBackgroundSmall"},
               {960, 540, "UI/LoadBackgroundSmall"},
               {1920, 1080, "UI/LoadBackground"},
               {1440, 1080, "UI/LoadBackground"},
               {1280, 721, "UI/LoadBackground"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Menu m;
    m.world.engine().screen().SetSize(c.width, c.height);
    m.Open("Load");
    std::set<std::string> drawn;
    for (const engine::DrawCommand& command : m.world.render().lastDrawList().commands) {
      if (command.texture == nullptr) continue;
      drawn.insert(command.texture->file());
      // A background made at the screen's size lands texel for pixel: it is drawn unfiltered.
      if (command.texture->file() == engine::Textures::Resolve(c.background)) {
        EXPECT_EQ(engine::SdlRenderer::TexelForPixel(command),
                  (c.width == 1280 && c.height == 720) || (c.width == 1920 && c.height == 1080));
      }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{engine::Textures::Resolve(c.background),
                                            engine::Textures::Resolve("UI/LoadSpinner")}));
    // What is read from the launch on is what this frame draws; the rest is read a little later.
    std::set<std::string> first;
    for (const std::string& page : scenes::FirstScreenPictures("Load", c.height).firstFrame)
      first.insert(engine::Textures::Resolve(page));
    EXPECT_EQ(first, drawn);
  }
  Menu m;
  m.Open("Load");
  m.world.Step(3);
  bool emblem = false;
  for (const engine::DrawCommand& command : m.world.render().lastDrawList().commands) {
    emblem = emblem ||
             (command.texture != nullptr && command.texture->file() == engine::Textures::Resolve("UI/Load"));
  }
  EXPECT_TRUE(emblem) << "the emblem fades in from the frames after the first";
}

TEST(LoadManager, TheLoadingScreenRendersTheMenusGlyphsSoItsFirstFramesRenderNone) {
  for (bool cn : {true, false}) {
    Menu m;
    m.Open("Load");
    DataManager::Instance()->System_ArchiveData_MapData->SetDataLanuge(cn);
    DataManager::Instance()->IsCNLanguage = cn;
    const engine::TextCache& text = m.world.render().textCache();
    std::uint64_t warmed = 0;
    while (m.world.scene().name() == "Load") {
      warmed = text.glyphRenders();
      m.world.Step();
    }
    EXPECT_GT(warmed, 700u) << cn;
    // The menu's first second: its start page and the privacy pop-up.
    m.world.Step(60);
    EXPECT_EQ(text.glyphRenders(), warmed) << (cn ? "CN" : "JP");
    EXPECT_EQ(engine::Text::currentLanguage(),
              cn ? engine::TextLanguage::Chinese : engine::TextLanguage::Japanese);
  }
}

TEST(FocusPause, AwayFromTheMenuSoundGoesQuietAndTimeStandsStillUntilThePlayerReturns) {
  Menu m;
  m.Open();
  auto* pause = engine::FindObjectOfType<FocusPause>();
  ASSERT_NE(pause, nullptr) << "every screen carries it with the persistent manager";
  pause->OnAway();
  EXPECT_TRUE(engine::AudioSystem::Current()->paused());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  m.world.Step(30);
  pause->OnBack();
  EXPECT_FALSE(engine::AudioSystem::Current()->paused());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(FocusPause, AMealUnderWayWaitsOnItsPausePanelAndResumesOnlyWhenThePlayerSaysSo) {
  testing_support::TempFolder folder;
  TestWorld world;
  world.engine().AddModule<engine::DataFolder>(folder.path());
  engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  GameTables tables;
  tables.Import(GameTables::DefaultDataDir());
  scenes::RegisterGameScenes(world.engine().scenes(), tables, {.level = "简单"});
  world.engine().Start("GamePlay");
  world.Step(30);
  GamePlayManager* meal = GamePlayManager::Instance();
  ASSERT_NE(meal, nullptr);
  auto* pause = engine::FindObjectOfType<FocusPause>();
  ASSERT_NE(pause, nullptr);

  // Still getting ready: time stands still while away, and runs on after.
  ASSERT_EQ(meal->eGameSession, GamePlayManager::EGameSession::Ready);
  pause->OnAway();
  world.Step(300);
  EXPECT_EQ(meal->eGameSession, GamePlayManager::EGameSession::Ready);
  pause->OnBack();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  world.StepSeconds(3.0);
  ASSERT_EQ(meal->eGameSession, GamePlayManager::EGameSession::Eat);
  pause->OnAway();
  EXPECT_EQ(meal->eGameSession, GamePlayManager::EGameSession::Pause);
  EXPECT_TRUE(engine::FindGameObject("PausePanel") != nullptr);
  pause->OnBack();
  world.Step(60);
  EXPECT_EQ(meal->eGameSession, GamePlayManager::EGameSession::Pause) << "nothing resumes by itself";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(engine::AudioSystem::Current()->paused());
}
