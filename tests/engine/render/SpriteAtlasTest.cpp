#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Textures.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A throwaway assets folder under the build's test output, with a 40 × 20 picture whose left
// half is red and right half green.
class AssetsFolder {
 public:
  // One folder per test: ctest runs tests side by side.
  AssetsFolder()
      : root_(std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "atlas-assets" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Food");
    std::vector<std::uint8_t> rgba(40u * 20u * 4u, 255);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 40 + x) * 4u];
        p[0] = x < 20 ? 255 : 0;
        p[1] = x < 20 ? 0 : 255;
        p[2] = 0;
      }
    }
    std::string error;
    EXPECT_TRUE(Texture(40, 20, rgba, "halves").SavePng((root_ / "Food" / "Dishes.png").string(), &error))
        << error;
    previous_ = Textures::assetsRoot();
    engine::Assets::SetDirectory(root_.string());
    Textures::Clear();
  }
  ~AssetsFolder() {
    engine::Assets::SetDirectory(previous_);
    Textures::Clear();
  }
  void Describe(const std::string& json) { std::ofstream(root_ / "Food" / "Dishes.atlas.json") << json; }

 private:
  std::filesystem::path root_;
  std::string previous_;
};

}  // namespace

TEST(SpriteAtlas, PicturesLoadByResourcePathOnceAndMissingOnesAreReportedOnce) {
  TestWorld world;
  AssetsFolder assets;
  auto a = Textures::Load("Food/Dishes");
  auto b = Textures::Load("Food/Dishes.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width(), 40);
  EXPECT_EQ(a->height(), 20);
  EXPECT_EQ(Textures::Load("Food/Dishes"), a);  // read once, shared
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(a->rgba()[0], 255);
  EXPECT_EQ(a->rgba()[(39u) * 4u + 1u], 255);  // a green pixel on the right

  EXPECT_EQ(Textures::Load("Food/Nothing"), nullptr);
  EXPECT_EQ(Textures::Load("Food/Nothing"), nullptr);
  int reports = 0;
  for (const auto& e : world.log())
    reports += e.message.find("Texture not found: Food/Nothing") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// A page read from a PNG knows its size at once and decodes its pixels when they are first
// asked for; one whose pixels turn out unreadable is transparent, said once. A file that is no
// PNG at all is read at once, as before, and a broken one is reported by Load.
TEST(SpriteAtlas, APageIsDecodedWhenItsPixelsAreFirstAskedFor) {
  TestWorld world;
  AssetsFolder assets;
  auto page = Textures::Load("Food/Dishes");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->width(), 40);
  EXPECT_EQ(page->height(), 20);
  EXPECT_EQ(page->heldBytes(), 0u) << "decoded before anything asked";
  EXPECT_EQ(page->AlphaAt(30, 10), 255);
  EXPECT_EQ(page->heldBytes(), 40u * 20u * 4u);
  EXPECT_EQ(page->rgba()[(39u) * 4u + 1u], 255);

  const std::filesystem::path folder = std::filesystem::path(page->file()).parent_path();
  std::string png;
  {
    std::ifstream in(page->file(), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(png.size(), 40u);
  std::ofstream(folder / "Cut.png", std::ios::binary) << png.substr(0, 33);  // the header, no pixels
  std::ofstream(folder / "Text.png") << "not a picture";
  auto cut = Textures::Load("Food/Cut");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->width(), 40);
  EXPECT_EQ(cut->rgba().size(), 40u * 20u * 4u);
  EXPECT_EQ(cut->AlphaAt(30, 10), 0) << "unreadable pixels draw as nothing";
  EXPECT_EQ(Textures::Load("Food/Text"), nullptr);
  int cutReports = 0;
  int textReports = 0;
  for (const auto& e : world.log()) {
    cutReports += e.message.find("Texture could not be read: " + cut->file()) != std::string::npos;
    textReports +=
        e.message.find("Texture could not be read: " + (folder / "Text.png").string()) != std::string::npos;
  }
  EXPECT_EQ(cutReports, 1);
  EXPECT_EQ(textReports, 1);
}

// After a renderer's upload a page lets go of its pixels; whatever reads them afterwards (a
// mask, a second upload) gets them from the file again, or a transparent page of the same size
// with a message when the file no longer fits.
TEST(SpriteAtlas, AReleasedPageReadsItsPixelsAgainFromItsFile) {
  TestWorld world;
  AssetsFolder assets;
  auto page = Textures::Load("Food/Dishes");
  ASSERT_NE(page, nullptr);
  const std::vector<std::uint8_t> original = page->rgba();
  page->ReleasePixels();
  EXPECT_EQ(page->heldBytes(), 0u);
  EXPECT_EQ(page->width(), 40);
  EXPECT_EQ(page->AlphaAt(30, 10), 255) << "read again on the first look";
  EXPECT_EQ(page->rgba(), original);
  EXPECT_EQ(page->heldBytes(), original.size());

  page->ReleasePixels();
  std::string error;
  ASSERT_TRUE(Texture::Solid(8, 8, 0, 0, 255, 255, "small")->SavePng(page->file(), &error)) << error;
  EXPECT_EQ(page->rgba().size(), original.size());
  EXPECT_EQ(page->AlphaAt(30, 10), 0);
  int reports = 0;
  for (const auto& e : world.log())
    reports += e.message.find("Texture could not be read again: " + page->file()) != std::string::npos;
  EXPECT_EQ(reports, 1);

  auto made = Texture::Solid(4, 4, 1, 2, 3, 4, "made in memory");
  made->ReleasePixels();
  EXPECT_EQ(made->heldBytes(), 4u * 4u * 4u) << "nothing to read it again from";
  EXPECT_EQ(made->rgba()[3], 4);
}

TEST(SpriteAtlas, DescribedSpritesHaveTheirRectsPivotsAndSizes) {
  TestWorld world;
  AssetsFolder assets;
  // Spaces past the reader's first blocks: the whole file is read, however it is cut.
  assets.Describe(R"({"pixelsPerUnit": 20,)" + std::string(40000, ' ') + R"(
                      "sprites": {"red": {"rect": [0, 0, 20, 20]},
                                  "green": {"rect": [20, 0, 20, 20], "pivot": [0, 0], "pixelsPerUnit": 10}}})");
  auto atlas = SpriteAtlas::Load("Food/Dishes");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->sprites().size(), 2u);
  auto red = atlas->Get("red");
  auto green = atlas->Get("green");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(red->size(), (Vector2{1.0f, 1.0f}));
  EXPECT_EQ(green->size(), (Vector2{2.0f, 2.0f}));
  EXPECT_EQ(green->rect(), (Rect{20.0f, 0.0f, 20.0f, 20.0f}));
  // Pivot at the bottom-left: the sprite's top-left pixel corner sits 2 units up.
  Vector2 topLeft = green->TexelToLocal().Apply({0.0f, 0.0f});
  EXPECT_EQ(topLeft, (Vector2{0.0f, 2.0f}));
  EXPECT_EQ(atlas->Get("blue"), nullptr);
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "no sprite named blue"));
}

TEST(SpriteAtlas, ABrokenDescriptionIsReportedAndThePictureStaysUsable) {
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  const std::string cases[] = {
      "{\"sprites\": {\"red\": {\"rect\": [0, 0]",             // cut short
      "{\"sprites\": {\"red\": {\"rect\": [0, 0]}}}",          // too few numbers
      "{\"sprites\": {\"red\": {\"rect\": " + deep + "}}}",    // nested far deeper than the format
      "{\"sprites\": {}}" + std::string((4u << 20) + 1, ' '),  // larger than any description
  };
  for (const std::string& description : cases) {
    TestWorld world;
    AssetsFolder assets;
    assets.Describe(description);
    auto atlas = SpriteAtlas::Load("Food/Dishes");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->sprites().size(), 1u) << description.substr(0, 60);
    EXPECT_EQ(atlas->sprites()[0]->rect(), (Rect{0.0f, 0.0f, 40.0f, 20.0f}));
    EXPECT_TRUE(world.LogContains(LogLevel::Error, "Dishes.atlas.json is broken"))
        << description.substr(0, 60);
  }
}

TEST(SpriteAtlas, SlicingCutsRowByRowFromTheTop) {
  auto whole =
      Sprite::Create({.texture = Texture::Solid(300, 200, 1, 2, 3, 255, "dish"), .pixelsPerUnit = 100.0f});
  auto tiles = SpriteAtlas::Slice(*whole, 3, 2);
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_EQ(tiles[0]->rect(), (Rect{0.0f, 0.0f, 100.0f, 100.0f}));
  EXPECT_EQ(tiles[2]->rect(), (Rect{200.0f, 0.0f, 100.0f, 100.0f}));
  EXPECT_EQ(tiles[3]->rect(), (Rect{0.0f, 100.0f, 100.0f, 100.0f}));
  EXPECT_EQ(tiles[5]->size(), (Vector2{1.0f, 1.0f}));
  EXPECT_TRUE(SpriteAtlas::Slice(*whole, 0, 2).empty());
}

TEST(SpriteAtlas, ParsedAtlasesAreKeptByTheirFilesSoAnotherFolderOrARewrittenFileIsReadAfresh) {
  TestWorld world;
  AssetsFolder first;  // a 40 × 20 picture, described below
  first.Describe(R"({"sprites": {"red": {"rect": [0, 0, 20, 20]}}})");
  const std::filesystem::path firstRoot = Textures::assetsRoot();
  // A second folder with the same resource path: a 10 × 10 picture and other sprites.
  const std::filesystem::path second = firstRoot.parent_path() / (firstRoot.filename().string() + "-other");
  std::filesystem::remove_all(second);
  std::filesystem::create_directories(second / "Food");
  std::string error;
  ASSERT_TRUE(Texture(10, 10, std::vector<std::uint8_t>(400, 255), "small")
                  .SavePng((second / "Food" / "Dishes.png").string(), &error))
      << error;
  std::ofstream(second / "Food" / "Dishes.atlas.json") << R"({"sprites": {"blue": {"rect": [0, 0, 5, 5]}}})";

  auto a = SpriteAtlas::Load("Food/Dishes");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SpriteAtlas::Load("Food/Dishes"), a) << "parsed once";
  EXPECT_EQ(SpriteAtlas::Load("Food/Dishes.png"), a) << "another name for the same file";

  engine::Assets::SetDirectory(second);
  auto b = SpriteAtlas::Load("Food/Dishes");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(b->texture()->width(), 10) << "the other folder's picture";
  EXPECT_EQ(Textures::Load("Food/Dishes")->width(), 10)
      << "a picture of the first folder still in use is not it";
  EXPECT_NE(b->Get("blue"), nullptr);
  world.ClearLog();
  EXPECT_EQ(b->Get("red"), nullptr);

  engine::Assets::SetDirectory(firstRoot);
  EXPECT_EQ(SpriteAtlas::Load("Food/Dishes"), a) << "back to the first folder, nothing changed there";
  first.Describe(R"({"sprites": {"red": {"rect": [0, 0, 20, 20]}, "green": {"rect": [20, 0, 20, 20]}}})");
  auto rewritten = SpriteAtlas::Load("Food/Dishes");
  ASSERT_NE(rewritten, nullptr);
  EXPECT_EQ(rewritten->sprites().size(), 2u) << "the rewritten description";
  std::filesystem::remove_all(second);
}

TEST(SpriteAtlas, KeptAtlasesGoOnceNoSpriteOfTheirsIsUsed) {
  TestWorld world;
  AssetsFolder assets;
  assets.Describe(R"({"sprites": {"red": {"rect": [0, 0, 20, 20]}, "green": {"rect": [20, 0, 20, 20]}}})");
  std::shared_ptr<Sprite> held = SpriteAtlas::Load("Food/Dishes")->Get("green");
  ASSERT_NE(held, nullptr);
  std::weak_ptr<const Texture> picture = held->texture();
  SpriteAtlas::ForgetUnused();
  EXPECT_EQ(SpriteAtlas::keptCount(), 1u) << "a sprite of it is still shown";
  EXPECT_EQ(SpriteAtlas::Load("Food/Dishes")->Get("green"), held);
  held.reset();
  SpriteAtlas::ForgetUnused();
  EXPECT_EQ(SpriteAtlas::keptCount(), 0u);
  EXPECT_TRUE(picture.expired()) << "its picture went with it";
}
