// The diner in a real window: five diners side by side, one per expression skin, playing each
// animation; a strip of frames per animation goes to build/shots/diner_<n>_<animation>.png for
// review. The test fails when a diner draws nothing, an animation doesn't move, or two
// expressions look alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonModule.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/WindowWorld.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::Picture;
using testing_support::WindowWorld;

namespace {

namespace fs = std::filesystem;

const std::array<const char*, 5> kSkins = {"表情/1轻松微笑", "表情/2逐渐焦灼", "表情/3神情厌世",
                                           "表情/4目光呆滞", "表情/5目光呆滞Plus"};
struct Clip {
  const char* name;
  float seconds;  // as written
};
const std::array<Clip, 7> kClips = {{{"1合掌", 2.25f},
                                     {"3_待机", 2.4f},
                                     {"5咀嚼循环", 0.8f},
                                     {"6闭嘴咀嚼_高顶了_眉毛", 1.6f},
                                     {"6闭嘴咀嚼_高_下巴", 1.6f},
                                     {"6闭嘴咀嚼_中_领开口底", 1.6f},
                                     {"6闭嘴咀嚼_低_盘子中", 1.6f}}};
constexpr int kFrames = 4;
constexpr float kSpacing = 3.6f;  // world units between diners
constexpr float kScale = 0.7f;
constexpr std::array<int, 3> kBackground = {236, 226, 206};
// orthographicSize 5.4 shows 10.8 units from top to bottom: at 1080 px high that is 100 px per
// unit, the art's own scale. The test window is smaller, to keep the captures quick.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kPixelsPerUnit = kHeight / 10.8f;
constexpr float kCameraY = 2.4f;

int ScreenX(float worldX) { return static_cast<int>(kWidth / 2.0f + worldX * kPixelsPerUnit); }
int ScreenY(float worldY) { return static_cast<int>(kHeight / 2.0f - (worldY - kCameraY) * kPixelsPerUnit); }

struct Row {
  WindowWorld world{kWidth, kHeight};
  std::vector<SkeletonAnimation*> diners;

  bool Open() {
    if (!world.ok()) return false;
    // What the app installs for skeletons (the window world leaves it to the test).
    world.engine().AddModule<SkeletonModule>();
    Assets::SetDirectory(CARBCOURT_SOURCE_DIR "/assets");
    world.LoadScene("Diners", [this](Scene& s) {
      auto& camera = testing_support::MakeCamera(
          s, {0.0f, kCameraY, -10.0f},
          Color{kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f});
      camera.GetComponent<Camera>()->orthographicSize = 5.4f;
      for (std::size_t i = 0; i < kSkins.size(); ++i) {
        GameObject& diner = s.CreateRoot("diner" + std::to_string(i));
        diner.transform().SetLocalPosition({(static_cast<float>(i) - 2.0f) * kSpacing, 0.0f, 0.0f});
        diner.transform().SetLocalScale({kScale, kScale, 1.0f});
        diners.push_back(&diner.AddComponent<SkeletonAnimation>(SkeletonAnimationDef{
            .dataPath = CARBCOURT_SOURCE_DIR "/assets/Diner/diner.json", .skin = kSkins[i], .loop = true}));
        diner.AddComponent<SkeletonRenderer>();
      }
    });
    return true;
  }
};

// Pixels in the box that differ from the background (or, with `other`, from that picture).
int CountDifferent(const Picture& p, int x0, int y0, int x1, int y1, const Picture* other = nullptr) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
      auto a = p.At(x, y);
      auto b = other ? other->At(x, y) : kBackground;
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 40) ++n;
    }
  }
  return n;
}

// The frames one under another.
void SaveStrip(const std::vector<Picture>& frames, const fs::path& path) {
  if (frames.empty() || frames[0].width == 0) return;
  int w = frames[0].width;
  int h = frames[0].height;
  std::vector<std::uint8_t> rgba;
  for (const auto& f : frames) rgba.insert(rgba.end(), f.rgba.begin(), f.rgba.end());
  fs::create_directories(path.parent_path());
  std::string error;
  EXPECT_TRUE(Texture(w, h * static_cast<int>(frames.size()), std::move(rgba), "strip")
                  .SavePng(path.string(), &error))
      << error;
}

}  // namespace

TEST(DinerWindow, EachAnimationMovesEveryExpressionAndSavesAStrip) {
  Row row;
  if (!row.Open()) {
    if (!WindowWorld::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    FAIL() << "the window could not be opened: " << row.world.error();
  }
  ASSERT_EQ(row.diners.size(), kSkins.size());
  for (auto* d : row.diners) ASSERT_TRUE(d->valid()) << "the diner's skeleton did not load";

  for (std::size_t c = 0; c < kClips.size(); ++c) {
    const Clip& clip = kClips[c];
    SCOPED_TRACE(clip.name);
    for (auto* d : row.diners) ASSERT_TRUE(d->SetAnimation(clip.name, true));
    std::vector<Picture> frames;
    int stepsBetween = std::max(1, static_cast<int>(std::lround(clip.seconds / kFrames * 60.0f)));
    for (int f = 0; f < kFrames; ++f) {
      frames.push_back(row.world.CaptureNextFrame("diner-" + std::to_string(c) + "-" + std::to_string(f)));
      ASSERT_EQ(frames.back().width, kWidth) << frames.back().path;
      row.world.Step(stepsBetween - 1);
    }
    SaveStrip(frames, fs::path(CARBCOURT_SOURCE_DIR) / "build/shots" /
                          (std::string("diner_") + std::to_string(c + 1) + "_" + clip.name + ".png"));
    for (std::size_t i = 0; i < kSkins.size(); ++i) {
      SCOPED_TRACE(kSkins[i]);
      float x = (static_cast<float>(i) - 2.0f) * kSpacing;
      // The diner's box: about 4.6 × 7 units before the 0.7 scale, from just below its root.
      int x0 = ScreenX(x - 1.7f), x1 = ScreenX(x + 1.7f);
      int y0 = ScreenY(5.0f), y1 = ScreenY(-0.8f);
      for (const auto& frame : frames) EXPECT_GT(CountDifferent(frame, x0, y0, x1, y1), 15000) << frame.path;
      int moved = 0;
      for (int f = 1; f < kFrames; ++f)
        moved = std::max(moved, CountDifferent(frames[f], x0, y0, x1, y1, &frames[0]));
      EXPECT_GT(moved, 300) << "the animation leaves the diner still";
    }
  }
}

TEST(DinerWindow, TheFiveExpressionsDifferInTheFace) {
  Row row;
  if (!row.Open()) {
    if (!WindowWorld::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    FAIL() << "the window could not be opened: " << row.world.error();
  }
  for (auto* d : row.diners) d->state()->ClearTrack(0);
  Picture p = row.world.CaptureNextFrame("diner-expressions");
  ASSERT_EQ(p.width, kWidth) << p.path;
  // Face box of diner i shifted onto diner j: the same face would match pixel for pixel.
  auto faceDifference = [&](std::size_t i, std::size_t j) {
    int dx = static_cast<int>(
        std::lround((static_cast<float>(j) - static_cast<float>(i)) * kSpacing * kPixelsPerUnit));
    float x = (static_cast<float>(i) - 2.0f) * kSpacing;
    int n = 0;
    for (int y = ScreenY(4.4f); y < ScreenY(1.6f); ++y) {
      for (int sx = ScreenX(x - 1.2f); sx < ScreenX(x + 1.2f); ++sx) {
        auto a = p.At(sx, y);
        auto b = p.At(sx + dx, y);
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60) ++n;
      }
    }
    return n;
  };
  for (std::size_t i = 0; i < kSkins.size(); ++i) {
    for (std::size_t j = i + 1; j < kSkins.size(); ++j)
      EXPECT_GT(faceDifference(i, j), 200) << kSkins[i] << " and " << kSkins[j] << " look alike";
  }
}
