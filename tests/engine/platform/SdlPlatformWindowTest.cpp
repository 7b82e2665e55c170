/*
 * Feeds made-up SDL events into SDL's own queue, runs a frame, and checks what the platform,
 * input, audio and render systems made of them. An event has to be pushed before the Step that
 * should see it, and the per-frame answers must be read before the next Step replaces them. The
 * lifecycle, focus, touch and controller tests run a whole WindowWorld. The icon and opening tests
 * make an SdlPlatform directly, without an engine loop, and so call ShowIcon themselves.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"
#include "support/UiBuilder.h"
#include "support/WindowWorld.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::TempFolder;
using testing_support::WindowWorld;

namespace {

// For events that carry nothing but their type. SDL copies the event into its queue, so the local
// one may go out of scope.
void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

// Finger positions are fractions of the window from 0 to 1, unlike the pixels of mouse events. A
// finger's down and up must carry the same id to count as one touch.
void PushFinger(Uint32 type, float x, float y, SDL_FingerID finger = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

// What SDL sends for the same tap when it doubles touches as mouse clicks.
void PushTouchMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // This id marks a mouse event as made from a touch, which is how it can be told apart from a
  // real click.
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// This frame's events apart from focus changes, which the window manager sends when it likes.
std::vector<AppEvent> LifecycleEvents(const SdlPlatform& platform) {
  std::vector<AppEvent> out;
  // Focus events are dropped so that exact comparisons do not depend on the desktop the test runs
  // on.
  for (AppEvent e : platform.appEvents()) {
    if (e != AppEvent::FocusGained && e != AppEvent::FocusLost) out.push_back(e);
  }
  return out;
}

}  // namespace

TEST(SdlPlatformWindow, InTheBackgroundNothingIsDrawnAndTheEngineHearsOfIt) {
  WindowWorld world(320, 180);
  CARBCOURT_REQUIRE_WINDOW(world);
  // The scene gets a camera, so that there is something to draw and the frame count means
  // something.
  world.LoadScene("S", [](Scene& s) { testing_support::MakeCamera(s); });
  std::vector<AppEvent> heard;
  world.platform().AddAppEventListener([&](AppEvent e) {
    if (e != AppEvent::FocusGained && e != AppEvent::FocusLost) heard.push_back(e);  // the window manager's
  });
  world.Step(2);
  EXPECT_EQ(world.render().framesDrawn(), 2);

  // Both events arrive within one frame and must be reported in the order they were sent.
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERBACKGROUND);
  world.Step();
  EXPECT_TRUE(world.platform().inBackground());
  EXPECT_EQ(LifecycleEvents(world.platform()),
            (std::vector<AppEvent>{AppEvent::WillEnterBackground, AppEvent::DidEnterBackground}));
  // Three more frames run, yet the count stays at 2, so drawing is held back for as long as the
  // app is away and not just on the first frame.
  world.Step(3);
  EXPECT_EQ(world.render().framesDrawn(), 2);
  EXPECT_TRUE(LifecycleEvents(world.platform()).empty());  // events last one frame

  Push(SDL_APP_WILLENTERFOREGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  world.Step();
  EXPECT_FALSE(world.platform().inBackground());
  // Drawing resumes in the very frame that brings the app back: 2 drawn before and 1 now.
  EXPECT_EQ(world.render().framesDrawn(), 3);
  EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::WillEnterBackground, AppEvent::DidEnterBackground,
                                          AppEvent::WillEnterForeground, AppEvent::DidEnterForeground}));
}

// A component that hears the app events for as long as it lives.
class LowMemoryWatch : public Component {
 public:
  // Points at a counter owned by the test. It is set after Awake has run, which works because
  // Awake does not read it. The listener writes through it unchecked, so it must be set before a
  // low memory event arrives.
  int* heard = nullptr;
  void Awake() override {
    // Passing *this ties the listener to the component. The lambda holds a bare this, so a
    // listener that outlived its component would write through freed memory.
    Engine::Get().GetModule<SdlPlatform>()->AddAppEventListener(*this, [this](AppEvent e) {
      if (e == AppEvent::LowMemory) ++*heard;
    });
  }
};

TEST(SdlPlatformWindow, AnAppEventListenerGoesWithTheComponentThatAddedIt) {
  WindowWorld world(320, 180);
  CARBCOURT_REQUIRE_WINDOW(world);
  int heard = 0;
  world.LoadScene("S",
                  [&](Scene& s) { s.CreateRoot("Watch").AddComponent<LowMemoryWatch>().heard = &heard; });
  // Taken while Watch is listening. The later check is relative to this count, so other listeners
  // in the engine do not disturb it.
  const std::size_t listeners = world.platform().appEventListenerCount();
  Push(SDL_APP_LOWMEMORY);
  world.Step();
  EXPECT_EQ(heard, 1);

  Destroy(*world.engine().scenes().activeScene()->FindRoot("Watch"));
  world.Step();
  EXPECT_EQ(world.platform().appEventListenerCount(), listeners - 1);
  Push(SDL_APP_LOWMEMORY);
  world.Step();  // would run the freed component's listener
  EXPECT_EQ(heard, 1);
  // The second event did reach the platform, so the unchanged counter means that the listener is
  // gone and not that the event was lost.
  EXPECT_EQ(LifecycleEvents(world.platform()), (std::vector<AppEvent>{AppEvent::LowMemory}));
}

TEST(SdlPlatformWindow, LosingFocusLetsGoOfHeldKeysAndIsReported) {
  WindowWorld world(320, 180);
  CARBCOURT_REQUIRE_WINDOW(world);
  world.LoadScene("S", [](Scene&) {});
  // A key press with no matching release, so that the key counts as held until something else lets
  // go of it.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_SPACE;
  SDL_PushEvent(&key);
  world.Step();
  EXPECT_TRUE(InputSystem::Of(world.engine()).GetKey(KeyCode::Space));
  // Focus changes are window events: the type says so in general, and window.event says which
  // kind.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  world.Step();
  EXPECT_FALSE(InputSystem::Of(world.engine()).GetKey(KeyCode::Space));
  EXPECT_FALSE(world.platform().focused());
  EXPECT_EQ(world.platform().appEvents(), (std::vector<AppEvent>{AppEvent::FocusLost}));
}

// Sound needs the app to be both in front and in focus. The steps take away one condition at a
// time, and in the middle give focus back while the app is still in the background.
TEST(SdlPlatformWindow, SoundPausesWhileTheAppIsAwayAndGoesOnWhenItIsBack) {
  WindowWorld world(320, 180);
  CARBCOURT_REQUIRE_WINDOW(world);
  world.LoadScene("S", [](Scene&) {});
  AudioSystem& sound = *AudioSystem::Current();
  world.Step();
  ASSERT_FALSE(sound.paused());

  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERBACKGROUND);
  world.Step();
  EXPECT_TRUE(sound.paused()) << "in the background";
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  world.Step();
  EXPECT_TRUE(sound.paused()) << "focus alone does not bring a hidden app back";
  Push(SDL_APP_WILLENTERFOREGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  world.Step();
  EXPECT_FALSE(sound.paused()) << "back in front";

  // The same event struct is reused with another kind, which is fine because the queue already
  // holds its own copy of the earlier one.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  world.Step();
  EXPECT_TRUE(sound.paused()) << "out of focus";
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  world.Step();
  EXPECT_FALSE(sound.paused());
}

TEST(SdlPlatformWindow, ATapCountsOnceAndTheFirstFingerIsThePointer) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  int clicks = 0;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    GameObject& button = testing_support::UiChild(canvas, "Button", {0.0f, 0.0f, 960.0f, 540.0f});
    button.AddComponent<Image>();
    button.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  });
  world.Step(3);  // the window appears (the desktop's mouse may wander in)
  // A finger on the button's middle (a quarter of the window across and down), with the
  // mouse click SDL may make of it, and a second finger elsewhere that must not move it.
  PushFinger(SDL_FINGERDOWN, 0.25f, 0.25f);
  // The same spot in pixels: 0.25 * 640 = 160 and 0.25 * 360 = 90. If this were taken as a press
  // of its own, the tap could count twice.
  PushTouchMouse(SDL_MOUSEBUTTONDOWN, 160, 90);
  PushFinger(SDL_FINGERDOWN, 0.9f, 0.9f, 8);
  world.Step();
  EXPECT_TRUE(InputSystem::Of(world.engine()).GetPointerDown());
  // Still the first finger's place. The second finger, pressed later in the same frame at 0.9,
  // must not take over the pointer.
  EXPECT_EQ(InputSystem::Of(world.engine()).pointerPosition(), (Vector2{160.0f, 90.0f}));
  // The second finger lifts first, which must not end the press that the first one began.
  PushFinger(SDL_FINGERUP, 0.9f, 0.9f, 8);
  world.Step();
  EXPECT_TRUE(InputSystem::Of(world.engine()).GetPointer());  // the first finger still holds
  PushFinger(SDL_FINGERUP, 0.25f, 0.25f);
  PushTouchMouse(SDL_MOUSEBUTTONUP, 160, 90);
  world.Step();
  EXPECT_TRUE(InputSystem::Of(world.engine()).GetPointerUp());
  // One more frame before counting, so that a second click arriving late would be caught as well.
  world.Step();
  EXPECT_EQ(clicks, 1);
}

TEST(SdlPlatformWindow, GameControllerButtonsCountAsKeys) {
  WindowWorld world(320, 180);
  CARBCOURT_REQUIRE_WINDOW(world);
  world.LoadScene("S", [](Scene&) {});
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_PushEvent(&e);
  world.Step();
  EXPECT_TRUE(InputSystem::Of(world.engine()).GetKeyDown(KeyCode::GamepadA));
  EXPECT_TRUE(InputSystem::Of(world.engine()).anyKeyDown());
  // Reuses the event, so the button stays the same and just the type changes from press to
  // release.
  e.type = SDL_CONTROLLERBUTTONUP;
  SDL_PushEvent(&e);
  world.Step();
  EXPECT_TRUE(InputSystem::Of(world.engine()).GetKeyUp(KeyCode::GamepadA));
}

TEST(SdlPlatformWindow, TheWindowShowsTheIconItNamesAndOpensWithoutOneItCannotRead) {
  if (!WindowWorld::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  TempFolder folder;
  const std::string picture = (folder / "icon.png").string();
  SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(drawn, nullptr);
  SDL_FillRect(drawn, nullptr, SDL_MapRGBA(drawn->format, 255, 138, 61, 255));
  // A real PNG is written here, so the first case fails only if the platform cannot show a good
  // picture.
  ASSERT_EQ(IMG_SavePNG(drawn, picture.c_str()), 0);
  SDL_FreeSurface(drawn);
  testing_support::WriteFileText(folder / "broken.png", "not a picture");

  // A file that is not a picture and a file that does not exist should end alike: a warning, no
  // icon, and a window that opens all the same.
  const struct {
    std::string icon;
    bool shown;
    bool warned;
  } cases[] = {
      {picture, true, false},
      {(folder / "broken.png").string(), false, true},
      {(folder / "missing.png").string(), false, true},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    // A fresh capture per case, made before the platform, so that a warning from one case is not
    // counted in the next.
    LogCapture log(LogCapture::Stderr::Kept);
    SdlPlatform platform(WindowDef{.title = "icon test", .width = 64, .height = 64, .iconPath = c.icon});
    ASSERT_TRUE(platform.ok()) << platform.error();
    EXPECT_FALSE(platform.hasIcon());  // not before the first frame
    platform.ShowIcon();
    EXPECT_EQ(platform.hasIcon(), c.shown);
    EXPECT_EQ(log.Contains("window icon"), c.warned);
  }
}

// The icon is read once the first frame is on screen, not while the window opens: a picture put in
// place after the window opened is the one shown.
TEST(SdlPlatformWindow, TheIconIsReadAfterTheWindowHasOpened) {
  if (!WindowWorld::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  TempFolder folder;
  const std::string picture = (folder / "icon.png").string();
  LogCapture log(LogCapture::Stderr::Kept);
  // The picture does not exist yet. Reading it while the window opens would find no file, and the
  // checks at the end would fail.
  SdlPlatform platform(WindowDef{.title = "late icon", .width = 64, .height = 64, .iconPath = picture});
  ASSERT_TRUE(platform.ok()) << platform.error();
  SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(drawn, nullptr);
  // The picture is drawn and saved after the platform is up, and before ShowIcon looks for it.
  SDL_FillRect(drawn, nullptr, SDL_MapRGBA(drawn->format, 255, 138, 61, 255));
  ASSERT_EQ(IMG_SavePNG(drawn, picture.c_str()), 0);
  SDL_FreeSurface(drawn);
  platform.ShowIcon();
  EXPECT_TRUE(platform.hasIcon());
  EXPECT_FALSE(log.Contains("window icon"));
}

// Work handed to the window's opening runs once, while the platform is being made, and the
// platform opens as it would without it.
TEST(SdlPlatformWindow, TheWindowOpenCallRunsOnceWhileThePlatformIsMade) {
  if (!WindowWorld::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  int calls = 0;
  SdlPlatform platform(
      WindowDef{.title = "open call", .width = 64, .height = 64, .onWindowOpen = [&calls] { ++calls; }});
  ASSERT_TRUE(platform.ok()) << platform.error();
  // No frame has been run, so the one call must have come from inside the constructor.
  EXPECT_EQ(calls, 1);
}
