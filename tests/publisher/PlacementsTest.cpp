/*
 * Exercises the places in the game that show ads or wait for a reward: locked buttons, video
 * badges, a tap panel, end panels, splash screens and scene changes. A PlacementWorld gives each
 * test preferences in memory and, if wanted, a silent simulated host. Controls are clicked through
 * their events, the reward report is posted by the test itself, and the results are read from
 * preferences, visibility, host calls and the log. Several components keep static state that
 * outlives a world, so their tests reset it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimHost.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "publisher/ADSS.h"
#include "publisher/RewardGate.h"
#include "publisher/ShowAD.h"
#include "publisher/ShowJlVideo.h"
#include "publisher/Splansh2024.h"
#include "publisher/UIEND.h"
#include "publisher/VideoBtn.h"
#include "publisher/VivoStart.h"
#include "publisher/VivoXiaZaiDianJi.h"
#include "publisher/homeSrc.h"
#include "support/TestWorld.h"

using engine::PlayerPrefs;
using engine::SimHost;
using testing_support::TestWorld;

namespace {

// A world with preferences in memory and the simulated host (or none), in a scene "S".
struct PlacementWorld {
  TestWorld world;
  // Null in a world built without a host; otherwise borrowed from the HostBridge, which owns it.
  SimHost* host = nullptr;

  explicit PlacementWorld(bool withHost, SimHost::Answers answers = SimHost::Answers{}) {
    world.engine().AddModule<engine::PreferenceStore>(std::filesystem::path());
    if (withHost) {
      auto sim = std::make_unique<SimHost>(std::move(answers));
      host = sim.get();
      world.engine().GetModule<engine::HostBridge>()->SetHost(std::move(sim));
    }
    world.LoadScene("S", [](engine::Scene&) {});
    world.Step();
  }
  // Returns 0 when there is no host, so the same test body can run with and without one.
  int Calls(const std::string& method) const {
    int n = 0;
    if (host != nullptr) {
      for (const auto& call : host->calls()) n += call.method == method ? 1 : 0;
    }
    return n;
  }
  // Posts the report straight to ADSS, as the host would, so a reward can arrive at a chosen
  // moment and even in a world without a host.
  void Reward() {
    world.engine().messages().Post({"ADSS", "RVCallBack", ""});
    world.Step();
  }
};

engine::Button& ButtonObject(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& o = parent.CreateChild(name);
  o.AddRectTransform();
  o.AddComponent<engine::Image>();
  return o.AddComponent<engine::Button>();
}

}  // namespace

TEST(ShowJlVideo, LockedButtonsCarryTheBadgeAndAVideoUnlocksAndOpensThem) {
  for (bool withHost : {true, false}) {
    SCOPED_TRACE(withHost ? "sim host" : "no host");
    // A new world for each pass: the second one expects button 2 to be locked again, so nothing
    // may be left over from the first.
    PlacementWorld w(withHost);
    engine::GameObject& row = engine::CreateGameObject("Challenges");
    row.AddRectTransform();
    ShowJlVideo& unlock = row.AddComponent<ShowJlVideo>();
    // Only the first button starts unlocked. The value is set before the first step, in which the
    // component sorts the buttons into open and locked.
    unlock.unClockNum = 1;
    // A name and a function that builds the badge; the name is what the FindChild calls below look
    // for.
    unlock.VideoImg = {"VideoImg", [](engine::GameObject& badge) { badge.AddRectTransform(); }};
    std::vector<engine::Button*> buttons;
    for (int i = 1; i <= 3; ++i) buttons.push_back(&ButtonObject(row, "按钮_挑战" + std::to_string(i)));
    buttons[2]->gameObject().SetActive(false);  // hidden ones count too
    w.world.Step();
    ASSERT_EQ(unlock.objs.size(), 3u);
    // The button's own name is the preference key, and 1 means unlocked.
    EXPECT_EQ(PlayerPrefs::GetInt("按钮_挑战1"), 1);
    EXPECT_EQ(buttons[0]->gameObject().FindChild("VideoImg"), nullptr);
    EXPECT_NE(buttons[1]->gameObject().FindChild("VideoImg"), nullptr);
    EXPECT_EQ(buttons[1]->colors.normalColor, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(buttons[0]->colors.normalColor, engine::Color::White());

    // An unlocked button tries to open the scene named like itself, with 场景 in place of 按钮. That
    // scene is not in this build, so the load logs an error and "S" stays.
    buttons[0]->onClick.Invoke();
    w.world.Step();
    EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Info, "按钮_挑战1"));
    EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Error, "场景_挑战1")) << "not a scene of this game";
    EXPECT_EQ(w.world.scene().name(), "S");

    // A click on a locked button only asks for the video; the preference changes when the report
    // arrives.
    buttons[1]->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetInt("按钮_挑战2"), 0) << "nothing before the reward";
    w.Reward();
    EXPECT_EQ(PlayerPrefs::GetInt("按钮_挑战2"), 1) << "a reward report unlocks it";
    EXPECT_EQ(w.Calls("ShowAD_JL"), withHost ? 1 : 0);
  }
}

TEST(VideoBtn, TheBadgeGoesOnceItsVideoIsWatchedAndARewardForAGoneBadgeIsDropped) {
  PlacementWorld w(true);
  engine::GameObject& content = engine::CreateGameObject("Level_Extra");
  engine::Button& badge = ButtonObject(content, "Badge");
  badge.gameObject().AddComponent<VideoBtn>();
  w.world.Step();
  badge.onClick.Invoke();
  EXPECT_EQ(w.Calls("ShowAD_JL"), 1);
  w.Reward();
  // The key is the name of the badge's parent, not of the badge, so the parent's name decides what
  // counts as unlocked.
  EXPECT_EQ(PlayerPrefs::GetInt("Level_Extra"), 1);
  EXPECT_FALSE(badge.gameObject().activeSelf());

  engine::GameObject& other = engine::CreateGameObject("Other");
  engine::Button& gone = ButtonObject(other, "Badge");
  gone.gameObject().AddComponent<VideoBtn>();
  w.world.Step();
  gone.onClick.Invoke();
  // Destroys the parent, and the badge with it, while its reward is still outstanding. The two
  // reports below must then write nothing.
  engine::Destroy(other);
  w.world.Step();
  w.Reward();
  w.Reward();
  EXPECT_EQ(PlayerPrefs::GetInt("Other"), 0);
}

TEST(VivoXiaZaiDianJi, EveryFifthTapAsksForAVideoWhoseRewardClosesThePanelOnce) {
  PlacementWorld w(true);
  engine::GameObject& panel = engine::CreateGameObject("TapPanel");
  panel.AddRectTransform();
  engine::Slider& slider = panel.CreateChild("Slider").AddComponent<engine::Slider>();
  VivoXiaZaiDianJi& tap = panel.AddComponent<VivoXiaZaiDianJi>();
  tap.SetSlider(&slider);
  w.world.Step();
  EXPECT_FALSE(panel.activeSelf()) << "hidden until the scene shows it";
  // Shown by hand because the component hid its own panel during the first frame.
  panel.SetActive(true);
  for (int i = 0; i < 4; ++i) tap.BtnClick();
  EXPECT_EQ(w.Calls("ShowAD_JL"), 0);
  tap.BtnClick();
  EXPECT_EQ(w.Calls("ShowAD_JL"), 1);
  tap.BtnClick();
  EXPECT_EQ(w.Calls("ShowAD_JL"), 1) << "a sixth tap starts a new count";
  // The sixth tap was already the first of the new count, so four more reach five: ten taps, two
  // videos.
  for (int i = 0; i < 4; ++i) tap.BtnClick();
  EXPECT_EQ(w.Calls("ShowAD_JL"), 2);
  // Two reports, one for each video asked for; only the first may close the panel.
  w.Reward();
  w.Reward();
  // Closing asks for a custom ad one second later, so 1.1 seconds is just enough to see it. A
  // second closing would make the count 2.
  w.world.StepSeconds(1.1);
  EXPECT_EQ(w.Calls("ShowAD_YS"), 1) << "closed once although rewarded twice";
  w.world.StepSeconds(1.1);
  EXPECT_EQ(engine::FindGameObject("TapPanel"), nullptr);
  EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Info, "InvokeYS"));
}

TEST(UIEND, PanelsAlternateTheirLayoutAndThePastTheLastSceneGoesToARandomLevelScene) {
  PlacementWorld w(false);
  for (int i = 4; i <= 6; ++i) w.world.AddScene("Scene" + std::to_string(i), [](engine::Scene&) {});
  // A static that outlives the panels and the world; it is reset so that the first panel starts on
  // Child1 whatever ran before.
  UIEND::curShow = false;
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& end = engine::CreateGameObject("End");
    end.AddRectTransform();
    // All children start hidden, so the one found active was switched on by UIEND.
    for (int c = 0; c < 3; ++c) end.CreateChild("Child" + std::to_string(c)).SetActive(false);
    end.AddComponent<UIEND>();
    w.world.Step();
    shown.push_back(end.FindChild("Child1")->activeSelf()   ? 1
                    : end.FindChild("Child2")->activeSelf() ? 2
                                                            : 0);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 1}));
  // Six scenes in the build ("S" is index 0 here; the three added are 1 to 3, so three more).
  for (int i = 7; i <= 8; ++i) w.world.AddScene("Scene" + std::to_string(i), [](engine::Scene&) {});
  ASSERT_EQ(w.world.engine().scenes().sceneCountInBuildSettings(), 6);
  std::set<std::string> landed;
  // The choice is random between two scenes. If both are equally likely, 30 rounds miss one of
  // them with a chance of 2 x (1/2)^30, about 2 in a billion.
  for (int i = 0; i < 30; ++i) {
    // Each round starts again from the last scene, index 5, since the jump to a random scene is
    // made from there.
    w.world.engine().scenes().LoadNow("Scene8");
    PlayerPrefs::SetInt("Level", 5);
    engine::GameObject& end = engine::CreateGameObject("End");
    UIEND& panel = end.AddComponent<UIEND>();
    panel.NextLevel();
    w.world.Step();
    // Going past the last scene also sets the level back to 1, from the 5 stored above.
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    landed.insert(w.world.scene().name());
  }
  // The build order is S, Scene4, Scene5, Scene6, Scene7, Scene8, so the targets are the indices 3
  // and 4. The last scene and the first three are not chosen.
  EXPECT_EQ(landed, (std::set<std::string>{"Scene6", "Scene7"}));
}

TEST(Placements, ScenesTheGameLacksFailToLoadWithTheEnginesMessageAndNothingElse) {
  PlacementWorld w(true);
  engine::GameObject& o = engine::CreateGameObject("Placements");
  ShowAD& ad = o.AddComponent<ShowAD>();
  homeSrc& home = o.AddComponent<homeSrc>();
  VivoStart& start = o.AddComponent<VivoStart>();
  start.m_index = 0;
  w.world.Step();
  PlayerPrefs::SetInt("Level", 4);
  // With Level at 4 this asks for a scene named "5", the stored level plus one.
  home.开始游戏();
  ad.首页();
  w.world.StepSeconds(2.2);  // VivoStart opens "Policy" after two seconds
  for (const char* scene : {"5", "Home", "Policy"}) {
    EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Error, scene)) << scene;
  }
  EXPECT_EQ(w.world.scene().name(), "S");
  ad.Show_JL();
  ad.ShowYS();
  ad.CleanPackageData();
  ad.StartGame();
  std::vector<std::string> methods;
  for (const auto& call : w.host->calls()) methods.push_back(call.method);
  // The list is compared exactly, so it also shows that the failed scene loads made no host calls.
  EXPECT_EQ(methods, (std::vector<std::string>{"ShowAD_JL", "ShowAD_YS", "CleanPackageData", "StartGame"}));
  w.Reward();  // an empty reward action
}

TEST(Splansh2024, OnlyTheFirstOfARunShowsThePolicyPopUpTwoSecondsLater) {
  PlacementWorld w(false);
  // Static as well: left true by an earlier splash in this process, it would make the first one
  // here count as a repeat.
  Splansh2024::isNoFirst = false;
  std::vector<engine::GameObject*> splashes;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& s = engine::CreateGameObject("Splash" + std::to_string(i));
    s.CreateChild("poPre").SetActive(false);
    s.AddComponent<Splansh2024>();
    splashes.push_back(&s);
    w.world.Step();
  }
  // The second splash hides itself at once, while the first stays and waits to show its pop-up.
  EXPECT_FALSE(splashes[1]->activeSelf());
  EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Info, "!isNoFirst"));
  EXPECT_FALSE(splashes[0]->FindChild("poPre")->activeSelf());
  w.world.StepSeconds(2.1);
  EXPECT_TRUE(splashes[0]->FindChild("poPre")->activeSelf());
  EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Info, "policyShow"));
}

TEST(RewardGate, AControlThatNeedsAVideoSaysSoWithoutAHost) {
  for (bool withHost : {true, false}) {
    PlacementWorld w(withHost);
    engine::GameObject& parent = engine::CreateGameObject("Panel");
    engine::Button& b = ButtonObject(parent, "Button_AddTime");
    b.gameObject().CreateChild("Unavailable").SetActive(false);
    b.gameObject().AddComponent<RewardGate>();
    w.world.Step();
    // With a host the button can be pressed and the label stays hidden; without one, no video can
    // be shown, so both are the other way round.
    EXPECT_EQ(b.interactable, withHost);
    EXPECT_EQ(b.gameObject().FindChild("Unavailable")->activeSelf(), !withHost);
  }
}
