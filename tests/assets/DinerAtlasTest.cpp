// The diner drawn from its atlas page looks as it did drawn from one picture per part: the
// same skeleton, once reading its regions as sprites of "Diner/Parts" and once as separate
// pictures cut from that page, drawn in software into two pictures that must match.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/TestWorld.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

namespace fs = std::filesystem;

const fs::path kDinerAssets = fs::path(CARBCOURT_SOURCE_DIR) / "assets";

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// Each sprite of the diner's atlas as a picture of its own, under `folder`/Parts, and the
// skeleton rewritten to name those pictures; returns the skeleton file.
fs::path WriteSeparateParts(const fs::path& folder) {
  fs::create_directories(folder / "Parts");
  auto atlas = ReadJson(kDinerAssets / "Diner/Parts.atlas.json");
  std::string error;
  auto page =
      Texture::LoadFile((kDinerAssets / (atlas["page"].get<std::string>() + ".png")).string(), &error);
  EXPECT_NE(page, nullptr) << error;
  if (page == nullptr) return {};
  for (const auto& [name, sprite] : atlas["sprites"].items()) {
    const auto& r = sprite["rect"];
    int x = r[0].get<int>(), y = r[1].get<int>(), w = r[2].get<int>(), h = r[3].get<int>();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4u);
    for (int row = 0; row < h; ++row) {
      std::copy_n(&page->rgba()[(static_cast<std::size_t>(y + row) * page->width() + x) * 4u],
                  static_cast<std::size_t>(w) * 4u, &rgba[static_cast<std::size_t>(row) * w * 4u]);
    }
    EXPECT_TRUE(Texture(w, h, rgba, name).SavePng((folder / "Parts" / (name + ".png")).string(), &error))
        << error;
  }
  auto diner = ReadJson(kDinerAssets / "Diner/diner.json");
  diner.erase("atlas");
  for (auto& [skin, slots] : diner["skins"].items()) {
    for (auto& [slot, attachments] : slots.items()) {
      for (auto& [name, attachment] : attachments.items()) {
        attachment["region"] = "Parts/" + attachment.value("region", name);
      }
    }
  }
  fs::path file = folder / "diner-files.json";
  std::ofstream(file) << diner.dump();
  return file;
}

// The diner at the table's scale, a moment into an animation, drawn into a picture.
std::shared_ptr<Texture> DrawDiner(const fs::path& assets, const fs::path& skeletonFile, const char* skin,
                                   const char* animation, const fs::path& picture) {
  TestWorld world;
  Assets::SetDirectory(assets);
  world.LoadScene("Diner", [&](Scene& s) {
    auto& camera = testing_support::MakeCamera(s, {0.0f, 2.4f, -10.0f}, Color{0.93f, 0.89f, 0.81f, 1.0f});
    camera.GetComponent<Camera>()->orthographicSize = 5.4f;
    GameObject& diner = s.CreateRoot("diner");
    diner.AddComponent<SkeletonAnimation>(SkeletonAnimationDef{
        .dataPath = skeletonFile.string(), .skin = skin, .animation = animation, .loop = true});
    diner.AddComponent<SkeletonRenderer>();
  });
  world.Step(40);
  EXPECT_FALSE(world.LogContains(LogLevel::Error, "")) << "drawing the diner wrote an error";
  std::string error;
  EXPECT_TRUE(SdlRenderer::RenderOffscreen(world.render().lastDrawList(), picture.string(), &error)) << error;
  return Texture::LoadFile(picture.string(), &error);
}

}  // namespace

TEST(DinerAtlas, TheDinerDrawsTheSamePixelsFromItsAtlasAsFromSeparatePictures) {
  const fs::path folder = fs::path(CARBCOURT_TEST_OUTPUT_DIR) / "diner-atlas";
  fs::remove_all(folder);
  const fs::path separate = WriteSeparateParts(folder);
  ASSERT_FALSE(separate.empty());
  const struct {
    const char* skin;
    const char* animation;
  } poses[] = {{"表情/1轻松微笑", "1合掌"},
               {"表情/3神情厌世", "5咀嚼循环"},
               {"表情/5目光呆滞Plus", "6闭嘴咀嚼_低_盘子中"}};
  for (const auto& pose : poses) {
    SCOPED_TRACE(pose.skin);
    auto fromAtlas = DrawDiner(kDinerAssets, kDinerAssets / "Diner/diner.json", pose.skin, pose.animation,
                               folder / "from-atlas.png");
    auto fromFiles = DrawDiner(folder, separate, pose.skin, pose.animation, folder / "from-files.png");
    ASSERT_NE(fromAtlas, nullptr);
    ASSERT_NE(fromFiles, nullptr);
    ASSERT_EQ(fromAtlas->width(), fromFiles->width());
    ASSERT_EQ(fromAtlas->height(), fromFiles->height());
    const auto& a = fromAtlas->rgba();
    const auto& b = fromFiles->rgba();
    const int w = fromAtlas->width();
    const int h = fromAtlas->height();
    auto near = [&](std::size_t i, std::size_t j) {
      for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[j + c])) > 24) return false;
      }
      return true;
    };
    std::size_t figure = 0;
    std::size_t differing = 0;
    for (int y = 1; y + 1 < h; ++y) {
      for (int x = 1; x + 1 < w; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4u;
        // The top-left corner is the camera's background.
        figure += a[i] != a[0] || a[i + 1] != a[1] || a[i + 2] != a[2];
        // The two ways round a texel coordinate differently, so an outline may land a pixel
        // over; anything more is a different picture.
        bool matched = false;
        for (int dy = -1; dy <= 1 && !matched; ++dy) {
          for (int dx = -1; dx <= 1 && !matched; ++dx) {
            matched = near(i, (static_cast<std::size_t>(y + dy) * w + (x + dx)) * 4u);
          }
        }
        differing += !matched;
      }
    }
    const std::size_t pixels = a.size() / 4;
    EXPECT_GT(figure, pixels / 20) << "the diner covers a good part of the picture";
    EXPECT_LT(differing, figure / 500) << differing << " of " << figure << " pixels of the figure differ";
  }
}
