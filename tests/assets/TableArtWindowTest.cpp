// The table's art put together in a window at the canvas scale: background, diner, table, the
// bowl's back, a heap of grains with their shadows, the bowl's front, and the six side dishes
// in a row. Saves build/shots/table.png for review; fails when a sprite is missing or the
// layers don't stack as drawn (grains inside the bowl, the bowl's front over them).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonModule.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/WindowWorld.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::Picture;
using testing_support::WindowWorld;

namespace {

const std::array<const char*, 6> kDishes = {"老干妈", "汉堡肉", "纳豆", "鸡蛋", "烧鸟串", "馒头"};
// The rim's centre, in world units with the camera on the canvas centre (100 px per unit).
constexpr float kRimX = 0.0f;
constexpr float kRimY = -2.1f;  // 330 px above the bottom of 1080

}  // namespace

TEST(TableArtWindow, TheTableSceneStacksBackgroundDinerBowlGrainsAndDishes) {
  WindowWorld world(1920, 1080);
  CARBCOURT_REQUIRE_WINDOW(world);
  world.engine().AddModule<SkeletonModule>();
  Assets::SetDirectory(CARBCOURT_SOURCE_DIR "/assets");
  auto scene = SpriteAtlas::Load("Table/Scene");
  auto bowl = SpriteAtlas::Load("Table/Bowl");
  auto rice = SpriteAtlas::Load("Food/Rice");
  auto dishes = SpriteAtlas::Load("Food/Dishes");
  ASSERT_TRUE(scene && bowl && rice && dishes);
  for (const char* name : kDishes) ASSERT_NE(dishes->Get(name), nullptr) << name;

  int order = 0;
  auto place = [&](Scene& s, const std::shared_ptr<Sprite>& sprite, Vector3 at, float turn = 0.0f) {
    auto& r = testing_support::MakeSprite(s, sprite ? sprite->name() : "missing", at, sprite);
    r.sortingOrder = order;
    r.gameObject().transform().SetLocalRotation(turn);
    return &r;
  };
  world.LoadScene("Table", [&](Scene& s) {
    testing_support::MakeCamera(s).GetComponent<Camera>()->orthographicSize = 5.4f;
    place(s, scene->Get("background"), {0.0f, 0.0f, 0.0f});
    ++order;
    GameObject& diner = s.CreateRoot("diner");
    diner.transform().SetLocalPosition({kRimX, kRimY, 0.0f});
    diner.AddComponent<SkeletonAnimation>(
        SkeletonAnimationDef{.dataPath = CARBCOURT_SOURCE_DIR "/assets/Diner/diner.json",
                             .skin = "表情/1轻松微笑",
                             .animation = "3_待机",
                             .loop = true,
                             .sortingOrder = order});
    diner.AddComponent<SkeletonRenderer>();
    ++order;
    place(s, scene->Get("table"), {0.0f, -5.4f, 0.0f});
    ++order;
    place(s, bowl->Get("bowl_back"), {kRimX, kRimY, 0.0f});
    // A heap: rows of grains on the basin's floor, narrower as they rise.
    std::vector<std::pair<Vector3, float>> grains;
    for (int row = 0; row < 9; ++row) {
      for (int col = -20 + row; col <= 20 - row; ++col) {
        float x = col * 14.5f + (row % 2) * 7.0f;
        float floor = -44.0f * std::sqrt(std::max(0.0f, 1.0f - (x / 302.0f) * (x / 302.0f)));
        float y = floor + 8.0f + row * 17.0f * std::sqrt(std::max(0.0f, 1.0f - (x / 330.0f) * (x / 330.0f)));
        grains.push_back({{kRimX + x / 100.0f, kRimY + y / 100.0f, 0.0f},
                          static_cast<float>((row * 37 + col * 53) % 180 - 90)});
      }
    }
    const char* kinds[] = {"a", "b", "c"};
    ++order;
    for (std::size_t i = 0; i < grains.size(); ++i) {
      auto at = grains[i].first;
      place(s, rice->Get(std::string("grain_shadow_") + kinds[i % 3]), {at.x + 0.15f, at.y - 0.25f, 0.0f},
            grains[i].second);
    }
    ++order;
    for (std::size_t i = 0; i < grains.size(); ++i)
      place(s, rice->Get(std::string("grain_") + kinds[i % 3]), grains[i].first, grains[i].second);
    ++order;
    place(s, dishes->Get("鸡蛋"), {kRimX, kRimY + 1.6f, 0.0f});
    ++order;
    place(s, bowl->Get("bowl_front"), {kRimX, kRimY, 0.0f});
    // The six dishes along the top, at their play size.
    ++order;
    for (std::size_t i = 0; i < kDishes.size(); ++i)
      place(s, dishes->Get(kDishes[i]), {-7.6f + 3.04f * static_cast<float>(i), 4.2f, 0.0f});
  });
  world.Step(3);
  Picture p = world.CaptureNextFrame("table");
  ASSERT_EQ(p.width, 1920) << p.path;
  std::filesystem::create_directories(CARBCOURT_SOURCE_DIR "/build/shots");
  std::filesystem::copy_file(p.path, CARBCOURT_SOURCE_DIR "/build/shots/table.png",
                             std::filesystem::copy_options::overwrite_existing);
  // The bowl's front (porcelain) covers the middle of its body; the cobalt blossom sits on it.
  int rimY = static_cast<int>(540.0f - kRimY * 100.0f);
  EXPECT_TRUE(p.Near(960 - 100, rimY + 140, {244, 247, 251}, 16) &&
              p.Near(960 + 100, rimY + 200, {244, 247, 251}, 16))
      << "porcelain of the bowl's front";
  EXPECT_TRUE(p.Near(960, rimY + 160, {45, 95, 168}, 24)) << "cobalt blossom on the front";
  // Just above the front lip, grains lie on the bowl's inside: rice colour, not the inside's blue-grey.
  int riceLike = 0;
  for (int x = 960 - 200; x <= 960 + 200; x += 4) {
    auto c = p.At(x, rimY - 20);
    riceLike += (c[0] > 235 && c[1] > 230 && c[2] > 215 && c[0] >= c[2]) ? 1 : 0;
  }
  EXPECT_GT(riceLike, 20) << "no grains showing inside the bowl";
  // The egg's yolk over the heap.
  EXPECT_TRUE(p.Near(960, static_cast<int>(540.0f - (kRimY + 1.6f) * 100.0f), {255, 182, 39}, 30))
      << "the yolk";
}
