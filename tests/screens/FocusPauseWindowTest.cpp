/*
 * Sends SDL focus and app life-cycle events through SDL's own queue to a scene holding one
 * FocusPause, checking its away flag and the time scale after each step.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "screens/FocusPause.h"
#include "support/WindowWorld.h"

using testing_support::WindowWorld;

namespace {

void Push(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union; this field means something only for SDL_WINDOWEVENT, so app events keep
  // the default 0.
  e.window.event = windowEvent;
  SDL_PushEvent(&e);
}

}  // namespace

TEST(FocusPauseWindow, TimeStandsStillWhileTheWindowIsAwayAndRunsAgainOnReturn) {
  WindowWorld world(320, 180);
  CARBCOURT_REQUIRE_WINDOW(world);
  FocusPause* pause = nullptr;
  world.LoadScene("S",
                  [&](engine::Scene& s) { pause = &s.CreateRoot("Controls").AddComponent<FocusPause>(); });
  world.Step();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  struct Step {
    Uint32 type;
    Uint8 windowEvent;
    bool away;
  };
  // Order matters, as all rows share one world: the second background event arrives while already
  // away, yet one foreground event must bring the scale back to 1.
  const Step steps[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {SDL_APP_WILLENTERBACKGROUND, 0, true},
      {SDL_APP_DIDENTERBACKGROUND, 0, true},
      {SDL_APP_DIDENTERFOREGROUND, 0, false},
  };
  for (const Step& step : steps) {
    Push(step.type, step.windowEvent);
    world.Step();
    EXPECT_EQ(pause->away(), step.away) << step.type;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), step.away ? 0.0f : 1.0f) << step.type;
  }
}
