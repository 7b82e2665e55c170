/*
 * Runs small screen widgets in a simulated world and checks them by their traces: log lines,
 * recorded sounds, animator states, positions and draw commands. The pointer tests share one scene
 * builder, which must run before any input is sent because it fills in the widget and animator
 * pointers. A test then presses or releases, steps frames so the widget can react, and reads the
 * result. The sound and log helpers count from the start of the world, so their totals grow over a
 * test. The console tests need no pointer and load a bare scene of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "scenes/DataManagerPrefab.h"
#include "scenes/UiKit.h"
#include "screens/ConsoleToScreen.h"
#include "screens/LongPressButton.h"
#include "screens/SLPanel.h"
#include "screens/UIDrift.h"
#include "screens/UITimeScaleIndependentRotator.h"
#include "session/GameTables.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using engine::Vector2;
using testing_support::TestWorld;

namespace {

// The size test must come first: with a tail longer than the string, the unsigned subtraction
// would wrap to a huge offset and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A canvas with one 200 x 200 widget at (100, 100) under an animated holder, and the game's
// persistent manager with the real tables and sounds.
struct WidgetScene {
  // Members are destroyed in reverse order, so the folder whose path goes to the DataFolder module
  // outlasts the world.
  testing_support::TempFolder folder;
  GameTables tables;  // outlives the world: its scenes read it to the end
  TestWorld world;
  // Both pointers are null until Build runs, and they point into the loaded scene, so they must
  // not be used after the world is gone.
  engine::GameObject* widget = nullptr;
  engine::Animator* animator = nullptr;
  // The widget covers 100 to 300 on both axes, so this is its centre, and 900 lies well outside
  // it.
  static constexpr Vector2 kInside{200.0f, 200.0f};
  static constexpr Vector2 kOutside{900.0f, 900.0f};

  // Call it once per scene object, before any input. The data folder, asset directory and tables
  // are set up before the scene loads because the manager prefab is built from the tables. The
  // returned reference belongs to the scene.
  template <class W>
  W& Build() {
    world.engine().AddModule<engine::DataFolder>(folder.path());
    engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    tables.Import(std::string(CARBCOURT_SOURCE_DIR "/data"));
    W* made = nullptr;
    world.LoadScene("S", [&](engine::Scene& s) {
      s.AdoptRoot(engine::BuildPrefab(scenes::DataManagerPrefab(tables)));
      engine::GameObject& canvas = scenes::ui::CanvasRoot(s, "Canvas");
      engine::GameObject& holder = scenes::ui::Fill(canvas, "Holder");
      animator = &holder.AddComponent<engine::Animator>();
      animator->AddState("New State", nullptr);
      animator->AddState("三连动画", std::make_shared<engine::AnimationClip>("三连动画"));
      animator->useUnscaledTime = true;
      widget = &scenes::ui::Picture(holder, "Widget", {100.0f, 100.0f, 200.0f, 200.0f}, nullptr).gameObject();
      made = &widget->AddComponent<W>();
    });
    world.Step();
    return *made;
  }

  // Gives one entry per matching play, in play order, so the size is a count and the entries tell
  // which sound it was. The reference cast throws if the backend is not the recording one.
  std::vector<std::string> SoundsEndingIn(const std::vector<std::string>& names) const {
    auto& recorder = dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioSystem::Current()->backend());
    std::vector<std::string> out;
    for (const auto& play : recorder.plays()) {
      for (const auto& name : names) {
        // The added slash makes the name match a whole last path part: "a/hit" matches "hit", but
        // "a/bighit" does not.
        if (EndsWith(play.clip, "/" + name)) out.push_back(name);
      }
    }
    return out;
  }
  int LongPressLines() const {
    int n = 0;
    for (const auto& line : world.log()) n += line.message == "Button long pressed." ? 1 : 0;
    return n;
  }
};

}  // namespace

// Press held for a number of frames at 60 fps (then released where it is, or dragged out).
TEST(LongPressButton, FiresOnceOnTheFirstFrameAtOrAfterItsTimeInRealTime) {
  struct Case {
    const char* what;
    float timeScale;
    // Counts the steps taken in the loop; a case that leaves early has ten more before it.
    int heldFrames;
    bool leaveEarly;
    int fired;
  };
  const Case cases[] = {
      {"released before the second", 1.0f, 50, false, 0},     {"held exactly a second", 1.0f, 61, false, 1},
      {"held three seconds fires once", 1.0f, 180, false, 1}, {"paused game", 0.0f, 61, false, 1},
      {"pointer leaves the widget", 1.0f, 120, true, 0},
  };
  for (const Case& c : cases) {
    // A new world for each case starts the count of log lines at zero again.
    WidgetScene t;
    LongPressButton& button = t.Build<LongPressButton>();
    engine::Time::SetTimeScale(c.timeScale);
    t.world.PointerDown(WidgetScene::kInside);
    if (c.leaveEarly) {
      t.world.Step(10);
      t.world.PointerMove(WidgetScene::kOutside);
    }
    int firedAt = -1;
    for (int frame = 0; frame < c.heldFrames; ++frame) {
      t.world.Step();
      // Keeps only the first frame at which the line is seen, since the count stays above zero
      // afterwards.
      if (firedAt < 0 && t.LongPressLines() > 0) firedAt = frame;
    }
    t.world.PointerUp(WidgetScene::kInside);
    // Half a second more after the release would reveal a press that fires late.
    t.world.Step(30);
    EXPECT_EQ(t.LongPressLines(), c.fired) << c.what;
    EXPECT_FALSE(button.isPressed) << c.what;
    if (c.fired > 0) {
      // Down in frame 0; a second of 1/60 s frames has passed at frame 60.
      EXPECT_EQ(firedAt, 60) << c.what;
    }
    // The time scale is set through a static call, not on this world, so the paused case has to
    // put it back for what runs next.
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST(SLPanel, PressesAnimateAndCheerUntilOneLongPressCompletesItForGood) {
  WidgetScene t;
  SLPanel& panel = t.Build<SLPanel>();
  ASSERT_TRUE(panel.animator);
  const std::vector<std::string> cheers{"SFX_一键三连1", "SFX_一键三连2"};

  t.world.PointerDown(WidgetScene::kInside);
  t.world.Step();
  EXPECT_EQ(t.animator->currentState(), "三连动画");
  // Either cheer may be chosen, so only the total is checked.
  EXPECT_EQ(t.SoundsEndingIn(cheers).size(), 1u);
  t.world.PointerUp(WidgetScene::kInside);
  t.world.Step();
  EXPECT_EQ(t.animator->currentState(), "New State");
  EXPECT_FALSE(panel.isSL);

  t.world.PointerDown(WidgetScene::kInside);
  t.world.StepSeconds(1.1);
  EXPECT_TRUE(panel.isSL);
  EXPECT_EQ(t.animator->currentState(), "三连动画");
  t.world.PointerUp(WidgetScene::kInside);
  t.world.Step();
  EXPECT_EQ(t.animator->currentState(), "三连动画") << "the completed animation stays";
  std::size_t cheered = t.SoundsEndingIn(cheers).size();
  // One cheer from the short press and one from the long press; the next press must leave this
  // total unchanged.
  EXPECT_EQ(cheered, 2u);
  t.world.PointerDown(WidgetScene::kInside);
  t.world.Step();
  t.world.PointerUp(WidgetScene::kInside);
  t.world.Step();
  EXPECT_EQ(t.SoundsEndingIn(cheers).size(), cheered);
  EXPECT_EQ(t.animator->currentState(), "三连动画");
}

TEST(SLPanel, BothCheersAreHeard) {
  WidgetScene t;
  t.Build<SLPanel>();
  for (int i = 0; i < 40; ++i) {
    t.world.PointerDown(WidgetScene::kInside);
    t.world.Step();
    t.world.PointerUp(WidgetScene::kInside);
    t.world.Step();
  }
  auto heard = t.SoundsEndingIn({"SFX_一键三连1", "SFX_一键三连2"});
  // Every press must cheer exactly once, or the bounds below would mean nothing.
  ASSERT_EQ(heard.size(), 40u);
  long first = std::count(heard.begin(), heard.end(), "SFX_一键三连1");
  // The choice varies, so the bounds are loose: 6 to 34 of the first cheer leaves 6 to 34 of the
  // second. With even odds the mean is 20 and the deviation about 3.2, so a chance failure is very
  // rare.
  EXPECT_GT(first, 5);
  EXPECT_LT(first, 35);
}

TEST(UIDrift, SinksWhilePressedRisesOnReleaseWithTheMealSoundAndNeverLongPresses) {
  WidgetScene t;
  UIDrift& drift = t.Build<UIDrift>();
  const float restY = t.widget->rectTransform()->anchoredPosition.y;
  EXPECT_FLOAT_EQ(drift.originalPosition.y, restY);

  t.world.PointerDown(WidgetScene::kInside);
  t.world.StepSeconds(0.5);
  float halfway = t.widget->rectTransform()->anchoredPosition.y;
  // The full drop is 100, so half a second should be near 50; the 20 either way leaves room for
  // frame steps and easing.
  EXPECT_LT(halfway, restY - 30.0f);
  EXPECT_GT(halfway, restY - 70.0f);
  t.world.StepSeconds(2.6);  // held over three seconds
  // After 3.1 seconds in all the widget rests at exactly 100 below, which shows that the drop
  // stops there.
  EXPECT_NEAR(t.widget->rectTransform()->anchoredPosition.y, restY - 100.0f, 1e-3f);
  EXPECT_EQ(t.LongPressLines(), 0);
  EXPECT_FALSE(drift.isPressed);
  EXPECT_TRUE(t.SoundsEndingIn({"SFX_开始干饭"}).empty());

  t.world.PointerUp(WidgetScene::kInside);
  t.world.Step();
  EXPECT_EQ(t.SoundsEndingIn({"SFX_开始干饭"}).size(), 1u);
  t.world.StepSeconds(1.05);
  EXPECT_NEAR(t.widget->rectTransform()->anchoredPosition.y, restY, 1e-3f);
}

TEST(UITimeScaleIndependentRotator, TurnsClockwiseInRealTimeWhileThePlayIsFrozen) {
  WidgetScene t;
  t.Build<UITimeScaleIndependentRotator>();
  float before = t.widget->transform().localRotation();
  engine::Time::SetTimeScale(0.0f);
  t.world.StepSeconds(0.5);
  engine::Time::SetTimeScale(1.0f);
  // Half a second for 30 degrees is 60 a second, or one degree a frame at 60 fps, so the tolerance
  // allows about one frame of difference.
  EXPECT_NEAR(t.widget->transform().localRotation() - before, -30.0f, 1.5f);
}

TEST(ConsoleToScreen, KeepsTheLastFiftyLinesCutAtAHundredAndTwentyCharacters) {
  struct Case {
    const char* what;
    std::vector<std::string> messages;
    std::vector<std::size_t> lineLengths;  // in characters
  };
  // Holds 121 characters, one over the limit, so a single one spills onto a second line. Each
  // takes three bytes in UTF-8, so cutting by bytes would give other lengths.
  const std::string cjk120 = [] {
    std::string s;
    for (int i = 0; i < 121; ++i) s += "饭";
    return s;
  }();
  const Case cases[] = {
      {"250 characters", {std::string(250, 'a')}, {120, 120, 10}},
      {"exactly 240", {std::string(240, 'b')}, {120, 120}},
      {"line breaks", {"one\ntwo\n"}, {3, 3, 0}},
      {"wide characters count as one", {cjk120}, {120, 1}},
  };
  for (const Case& c : cases) {
    TestWorld world;
    ConsoleToScreen* console = nullptr;
    world.LoadScene(
        "S", [&](engine::Scene& s) { console = &s.CreateRoot("Console").AddComponent<ConsoleToScreen>(); });
    world.Step();
    for (const auto& m : c.messages) engine::Log(m);
    std::vector<std::size_t> lengths;
    for (const auto& line : console->lines()) {
      std::size_t n = 0;
      // UTF-8 continuation bytes have the top bits 10 and are skipped, so each character counts
      // once, by its first byte.
      for (unsigned char ch : line) n += (ch & 0xC0) != 0x80 ? 1 : 0;
      lengths.push_back(n);
    }
    EXPECT_EQ(lengths, c.lineLengths) << c.what;
  }
}

TEST(ConsoleToScreen, ShowsOnlyTheLastFiftyAndCollectsOnlyWhileEnabled) {
  TestWorld world;
  ConsoleToScreen* console = nullptr;
  world.LoadScene(
      "S", [&](engine::Scene& s) { console = &s.CreateRoot("Console").AddComponent<ConsoleToScreen>(); });
  world.Step();
  for (int i = 1; i <= 60; ++i) engine::Log("line " + std::to_string(i));
  ASSERT_EQ(console->lines().size(), 50u);
  // Of 60 lines the oldest 10 are dropped, which leaves 11 to 60.
  EXPECT_EQ(console->lines().front(), "line 11");
  EXPECT_EQ(console->text().substr(0, 16), "line 11\nline 12\n");

  console->SetEnabled(false);
  engine::Log("unseen");
  console->SetEnabled(true);
  engine::Log("seen");
  EXPECT_EQ(console->lines().back(), "seen");
  EXPECT_EQ(console->lines()[48], "line 60");
  world.Step();
  // Drawn on the overlay over a 1200 x 800 reference area.
  const auto& list = world.render().lastDrawList();
  bool drawn = false;
  for (const auto& command : list.commands) drawn = drawn || command.layer == engine::DrawLayer::Overlay;
  EXPECT_TRUE(drawn);
}
