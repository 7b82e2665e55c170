#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "food/Rice_Spanw_Machine.h"
#include "scenes/RicePrefabs.h"
#include "support/WindowWorld.h"
#include "support/WorldBuilder.h"

using testing_support::Picture;
using testing_support::WindowWorld;

namespace {

// Table wood behind the bowl, as the play scene shows it.
constexpr engine::Color kWood{0.79f, 0.55f, 0.31f, 1.0f};

struct BowlWindow {
  WindowWorld world{1280, 720};
  Rice_Spanw_Machine* rice = nullptr;

  void Open(const engine::Prefab& bowl) {
    engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    world.render().SetSortingLayers({"Default", "Food"});
    world.LoadScene("Table", [&](engine::Scene& s) {
      testing_support::MakeCamera(s, {0.0f, 0.0f, -10.0f}, kWood);
      s.AdoptRoot(engine::BuildPrefab(bowl));
    });
    rice = world.engine().scenes().activeScene()->roots().back()->GetComponent<Rice_Spanw_Machine>();
  }
  // Window pixels of a world point (the view is 10 units high, centred on the origin).
  static std::pair<int, int> Pixel(engine::Vector2 world) {
    float perUnit = 720.0f / 10.0f;
    return {static_cast<int>(640.0f + world.x * perUnit), static_cast<int>(360.0f - world.y * perUnit)};
  }
  // The rice's own colour (#FFFDF6 and its shade) anywhere in a small box around a world point.
  static bool RiceNear(const Picture& p, engine::Vector2 at) {
    auto [cx, cy] = Pixel(at);
    for (int y = cy - 4; y <= cy + 4; ++y) {
      for (int x = cx - 4; x <= cx + 4; ++x) {
        if (p.Near(x, y, {255, 253, 246}, 14) || p.Near(x, y, {233, 225, 207}, 10)) return true;
      }
    }
    return false;
  }
};

}  // namespace

TEST(RiceBowlWindow, TheBakedBowlShowsItsHeapAndIsEatenFromTheTop) {
  BowlWindow w;
  w.Open(scenes::RicePrefab(5));
  CARBCOURT_REQUIRE_WINDOW(w.world);
  ASSERT_NE(w.rice, nullptr);
  w.world.Step();
  engine::Vector2 rim = w.rice->transform().position().xy();
  Picture full = w.world.CaptureNextFrame("rice_bowl_full");
  // The heap stands above the rim's centre; the table shows beside it.
  EXPECT_TRUE(BowlWindow::RiceNear(full, rim + engine::Vector2{0.0f, 0.6f}));
  auto [woodX, woodY] = BowlWindow::Pixel(rim + engine::Vector2{-5.0f, 1.0f});
  EXPECT_TRUE(full.Near(woodX, woodY, {201, 140, 79}, 6));

  for (int bite = 0; bite < 100; ++bite) {
    if (bite == 80) w.world.CaptureNextFrame("rice_bowl_half");
    w.rice->Eat_Rice();
    w.world.Step();
  }
  w.world.Step(40);  // the effects play out
  Picture eaten = w.world.CaptureNextFrame("rice_bowl_eaten");
  EXPECT_FALSE(BowlWindow::RiceNear(eaten, rim + engine::Vector2{0.0f, 1.0f})) << "the heap's top is gone";
}

TEST(RiceBowlWindow, ALivePourFillsTheBowlGrainByGrain) {
  BowlWindow w;
  w.Open(scenes::LiveRicePrefab(0));
  CARBCOURT_REQUIRE_WINDOW(w.world);
  w.world.Step();
  w.rice->Spawn_All_Rice();
  w.world.Step(40);
  w.world.CaptureNextFrame("rice_bowl_pouring");
  w.world.Step(scenes::RicePourOf(0).grains + 60 * 7);
  ASSERT_EQ(w.rice->state(), Rice_Spanw_Machine::State::Ready);
  Picture poured = w.world.CaptureNextFrame("rice_bowl_poured");
  EXPECT_TRUE(
      BowlWindow::RiceNear(poured, w.rice->transform().position().xy() + engine::Vector2{0.0f, 0.3f}));
}
