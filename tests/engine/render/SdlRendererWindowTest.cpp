#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assembly/MemoryReport.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Textures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiBuilder.h"
#include "support/WindowWorld.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::MakeCamera;
using testing_support::MakeSprite;
using testing_support::Picture;
using testing_support::SolidSprite;
using testing_support::UiChild;
using testing_support::WindowWorld;

namespace {

const std::array<int, 3> kBlue{0, 0, 255};  // the test camera's background
const std::array<int, 3> kBlack{0, 0, 0};   // letterbox
const std::array<int, 3> kRed{255, 0, 0};
const std::array<int, 3> kGreen{0, 255, 0};
const std::array<int, 3> kWhite{255, 255, 255};

// Pixels with a clearly visible glyph stroke (bright on the dark background).
int Ink(const Picture& p, const Rect& box, int dx = 0) {
  int n = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      n += p.At(x + dx, y)[0] > 128 ? 1 : 0;
    }
  }
  return n;
}

}  // namespace

// 640 × 360 with 5 units above and below the centre: 36 pixels per unit, origin at (320, 180).
TEST(SdlRendererWindow, ASpriteAtAKnownWorldPointLandsOnTheExpectedPixel) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  // The sprite comes from a PNG on disk, as the game's do.
  std::filesystem::path assets = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "window-assets";
  std::filesystem::create_directories(assets);
  std::string error;
  ASSERT_TRUE(Texture::Solid(50, 50, 255, 0, 0, 255, "red")->SavePng((assets / "red.png").string(), &error))
      << error;
  engine::Assets::SetDirectory(assets.string());
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    MakeSprite(s, "red", {2.0f, 1.0f, 0.0f}, Sprite::Load("red", 50.0f));
  });
  Picture p = world.CaptureNextFrame("sprite-at-world-point");
  // Uploaded, the page's pixels live only in the renderer: the memory report says so.
  const auto report = MemoryReport::Build(world.engine());
  const std::string file = Textures::Resolve("red");
  bool held = false;
  for (const auto& picture : report["textures"]["pictures"]) {
    if (picture["name"] != file) continue;
    held = true;
    EXPECT_EQ(picture["held"], 0) << "the pixels were kept after the upload";
  }
  EXPECT_TRUE(held) << report["textures"].dump();
  bool onDevice = false;
  for (const auto& page : report["textures"]["pages"]) {
    if (page["name"] != "red.png") continue;
    onDevice = true;
    EXPECT_EQ(page["bytes"], 50 * 50 * 4);
  }
  EXPECT_TRUE(onDevice) << report["textures"].dump();
  engine::Assets::SetDirectory(CARBCOURT_SOURCE_DIR "/assets");
  ASSERT_EQ(p.width, 640) << p.path;
  // World (2, 1) is pixel (392, 144); the unit square spans 36 pixels around it.
  EXPECT_TRUE(p.Near(392, 144, kRed));
  EXPECT_TRUE(p.Near(392 + 16, 144 - 16, kRed));
  EXPECT_TRUE(p.Near(392 - 16, 144 + 16, kRed));
  EXPECT_TRUE(p.Near(392 + 21, 144, kBlue));
  EXPECT_TRUE(p.Near(392, 144 + 21, kBlue));
  EXPECT_TRUE(p.Near(320, 180, kBlue));
}

TEST(SdlRendererWindow, ASpriteMaskCutsItsAreaOutOfAMaskedSprite) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  SpriteMask* mask = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    // A 2 × 2 green dish at the origin, cut by a 1 × 1 tile mask over its top-right quarter.
    MakeSprite(s, "dish", {}, SolidSprite(0, 255, 0, 200)).maskInteraction =
        MaskInteraction::VisibleOutsideMask;
    // A 2 × 2 red one at x = -5 that shows only inside a mask over its bottom-left quarter.
    MakeSprite(s, "window", {-5.0f, 0.0f, 0.0f}, SolidSprite(255, 0, 0, 200)).maskInteraction =
        MaskInteraction::VisibleInsideMask;
    // An unmasked sprite under the first mask is not cut.
    MakeSprite(s, "plain", {5.0f, 0.0f, 0.0f}, SolidSprite(255, 255, 255, 200));
    GameObject& tile = s.CreateRoot("tile");
    tile.transform().SetLocalPosition({0.5f, 0.5f, 0.0f});
    mask = &tile.AddComponent<SpriteMask>();
    mask->sprite = SolidSprite(255, 255, 255, 100);
    GameObject& pane = s.CreateRoot("pane");
    pane.transform().SetLocalPosition({-5.5f, -0.5f, 0.0f});
    pane.AddComponent<SpriteMask>().sprite = SolidSprite(255, 255, 255, 100);
    GameObject& overPlain = s.CreateRoot("over plain");
    overPlain.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    overPlain.AddComponent<SpriteMask>().sprite = SolidSprite(255, 255, 255, 100);
  });
  Picture p = world.CaptureNextFrame("sprite-mask");
  ASSERT_EQ(p.width, 640) << p.path;
  // Dish quarters around (320, 180), 18 pixels in: top-right cut, the rest green.
  EXPECT_TRUE(p.Near(338, 162, kBlue));
  EXPECT_TRUE(p.Near(302, 162, kGreen));
  EXPECT_TRUE(p.Near(302, 198, kGreen));
  EXPECT_TRUE(p.Near(338, 198, kGreen));
  // The red one around (140, 180): only its bottom-left quarter shows.
  EXPECT_TRUE(p.Near(122, 198, kRed));
  EXPECT_TRUE(p.Near(158, 198, kBlue));
  EXPECT_TRUE(p.Near(122, 162, kBlue));
  EXPECT_TRUE(p.Near(500, 180, kWhite));

  mask->SetEnabled(false);  // an eaten tile's mask switched off again shows the dish whole
  Picture whole = world.CaptureNextFrame("sprite-mask-off");
  EXPECT_TRUE(whole.Near(338, 162, kGreen));
}

// Masks are worked out from copies of the regions they cut: pages read from files keep no
// pixels for them and are not read again when the mask moves (here their files are gone by then).
TEST(SdlRendererWindow, AMovingMaskCutsPagesThatKeepNoPixels) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  std::filesystem::path assets = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "mask-assets";
  std::filesystem::create_directories(assets);
  std::string error;
  ASSERT_TRUE(
      Texture::Solid(100, 100, 0, 255, 0, 255, "dish")->SavePng((assets / "dish.png").string(), &error));
  ASSERT_TRUE(
      Texture::Solid(50, 50, 255, 255, 255, 255, "tile")->SavePng((assets / "tile.png").string(), &error));
  engine::Assets::SetDirectory(assets.string());
  GameObject* tile = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    MakeSprite(s, "dish", {}, Sprite::Load("dish", 50.0f)).maskInteraction =
        MaskInteraction::VisibleOutsideMask;
    tile = &s.CreateRoot("tile");
    tile->transform().SetLocalPosition({0.5f, 0.5f, 0.0f});
    tile->AddComponent<SpriteMask>().sprite = Sprite::Load("tile", 50.0f);
  });
  auto held = [&] {
    std::uint64_t bytes = 0;
    const auto report = MemoryReport::Build(world.engine());  // the loop reads into it
    for (const auto& picture : report["textures"]["pictures"]) {
      if (picture["name"] != "glyphs") bytes += picture["held"].get<std::uint64_t>();
    }
    return bytes;
  };
  Picture first = world.CaptureNextFrame("file-mask");
  EXPECT_EQ(held(), 0u);
  std::filesystem::remove(assets / "dish.png");
  std::filesystem::remove(assets / "tile.png");
  tile->transform().SetLocalPosition({-0.5f, -0.5f, 0.0f});
  Picture moved = world.CaptureNextFrame("file-mask-moved");
  EXPECT_EQ(held(), 0u);
  engine::Assets::SetDirectory(CARBCOURT_SOURCE_DIR "/assets");
  ASSERT_EQ(first.width, 640) << first.path;
  EXPECT_TRUE(first.Near(338, 162, kBlue));
  EXPECT_TRUE(first.Near(302, 198, kGreen));
  EXPECT_TRUE(moved.Near(302, 198, kBlue));
  EXPECT_TRUE(moved.Near(338, 162, kGreen));
  EXPECT_TRUE(moved.Near(302, 162, kGreen));
}

TEST(SdlRendererWindow, ARadialFillAtAQuarterCoversOneQuadrant) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  SpriteRenderer* ring = nullptr;
  Image* dial = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    ring = &MakeSprite(s, "ring", {}, SolidSprite(255, 255, 255, 300));  // 3 × 3 units
    ring->sharedMaterial = Material::Create(Shader::RadialFill);
    ring->material()->SetFloat(Material::kFillAmount, 0.25f);
    // The same on the canvas: an image filled radially from the top, at 1440..1740 × 100..400.
    GameObject& canvas = testing_support::MakeCanvas(s);
    dial = &UiChild(canvas, "dial", {1440.0f, 100.0f, 300.0f, 300.0f}).AddComponent<Image>();
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = 2;
    dial->SetFillAmount(0.25f);
    dial->color = {1.0f, 0.0f, 0.0f, 1.0f};
  });
  Picture p = world.CaptureNextFrame("radial-fill-quarter");
  ASSERT_EQ(p.width, 640) << p.path;
  EXPECT_TRUE(p.Near(347, 153, kWhite));  // top-right
  EXPECT_TRUE(p.Near(347, 207, kBlue));   // bottom-right
  EXPECT_TRUE(p.Near(293, 207, kBlue));   // bottom-left
  EXPECT_TRUE(p.Near(293, 153, kBlue));   // top-left
  // The dial's centre is canvas (1590, 250): screen (530, 83.3); 1/3 pixel per canvas unit.
  EXPECT_TRUE(p.Near(545, 70, kRed));
  EXPECT_TRUE(p.Near(515, 70, kBlue));
  EXPECT_TRUE(p.Near(545, 97, kBlue));

  ring->material()->SetFloat(Material::kFillAmount, 0.75f);
  Picture three = world.CaptureNextFrame("radial-fill-three-quarters");
  EXPECT_TRUE(three.Near(293, 207, kWhite));
  EXPECT_TRUE(three.Near(293, 153, kBlue));
}

TEST(SdlRendererWindow, DissolvingSpritesLoseTheirLowerPixelsFirst) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  SpriteRenderer* melting = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    melting = &MakeSprite(s, "melting", {}, SolidSprite(255, 255, 255, 400));  // 4 × 4 units
    melting->sharedMaterial = Material::Create(Shader::Dissolve);
    melting->material()->SetFloat(Material::kEdgeWidth, 0.0f);
    melting->material()->SetFloat(Material::kDissolveHeight, 0.5f);
  });
  Picture p = world.CaptureNextFrame("dissolve-half");
  ASSERT_EQ(p.width, 640) << p.path;
  // The sprite spans 248..392 × 108..252: its top rows stay, its bottom rows are gone.
  EXPECT_TRUE(p.Near(320, 112, kWhite));
  EXPECT_TRUE(p.Near(260, 112, kWhite));
  EXPECT_TRUE(p.Near(320, 248, kBlue));
  EXPECT_TRUE(p.Near(380, 248, kBlue));
  melting->material()->SetFloat(Material::kDissolveHeight, 1.0f);
  Picture gone = world.CaptureNextFrame("dissolve-full");
  EXPECT_TRUE(gone.Near(320, 112, kBlue));
}

// A dissolve running makes a new picture every step: the ones gone by are let go while they
// hold more than their share of texture memory, and the step on screen still draws.
TEST(SdlRendererWindow, ARunningDissolveKeepsItsPicturesWithinTheirShare) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  SpriteRenderer* melting = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    melting = &MakeSprite(s, "melting", {}, SolidSprite(255, 255, 255, 512));  // 1 MB a picture
    melting->sharedMaterial = Material::Create(Shader::Dissolve);
    melting->material()->SetFloat(Material::kEdgeWidth, 0.0f);
  });
  auto effectBytes = [&] {
    std::size_t bytes = 0;
    for (const TexturePage& page : world.render().TexturePages())
      bytes += page.name == "effect" ? page.bytes() : 0;
    return bytes;
  };
  std::size_t most = 0;
  for (int step = 1; step <= 24; ++step) {
    melting->material()->SetFloat(Material::kDissolveHeight, static_cast<float>(step) / 64.0f);
    world.Step();
    most = std::max(most, effectBytes());
  }
  EXPECT_GT(most, 4u << 20) << "the pictures made were kept for a while";
  EXPECT_LE(most, 9u << 20);
  melting->material()->SetFloat(Material::kDissolveHeight, 0.5f);
  Picture p = world.CaptureNextFrame("dissolve-after-many");
  ASSERT_EQ(p.width, 640) << p.path;
  EXPECT_TRUE(p.Near(320, 112, kWhite));
  EXPECT_TRUE(p.Near(320, 248, kBlue));
}

TEST(SdlRendererWindow, ChineseAndJapaneseTextDrawDifferentGlyphForms) {
  WindowWorld world(1280, 720);
  CARBCOURT_REQUIRE_WINDOW(world);
  Text* cn = nullptr;
  Text* jp = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s, {0.0f, 0.0f, -10.0f}, Color::Black());
    GameObject& canvas = testing_support::MakeCanvas(s);
    for (Text** label : {&cn, &jp}) {
      bool chinese = label == &cn;
      *label = &UiChild(canvas, chinese ? "cn" : "jp", {chinese ? 200.0f : 1000.0f, 200.0f, 600.0f, 600.0f})
                    .AddComponent<Text>();
      (*label)->text = "直";
      (*label)->fontSize = 400;
      (*label)->color = Color::White();
      (*label)->alignment = TextAnchor::MiddleCenter;
      (*label)->language = chinese ? TextLanguage::Chinese : TextLanguage::Japanese;
    }
  });
  Picture p = world.CaptureNextFrame("cn-jp-glyphs");
  ASSERT_EQ(p.width, 1280) << p.path;
  const DrawList& list = world.render().lastDrawList();
  Rect cnBox = list.Find(cn->gameObject())->ScreenBounds();
  Rect jpBox = list.Find(jp->gameObject())->ScreenBounds();
  ASSERT_EQ(cnBox.width, jpBox.width);
  int cnInk = Ink(p, cnBox);
  int jpInk = Ink(p, jpBox);
  EXPECT_GT(cnInk, 2000);
  EXPECT_GT(jpInk, 2000);
  // Compare the two glyphs pixel by pixel, each in its own box.
  int differ = 0;
  int dx = static_cast<int>(jpBox.x) - static_cast<int>(cnBox.x);
  for (int y = static_cast<int>(cnBox.y); y < static_cast<int>(cnBox.y + cnBox.height); ++y) {
    for (int x = static_cast<int>(cnBox.x); x < static_cast<int>(cnBox.x + cnBox.width); ++x) {
      bool a = p.At(x, y)[0] > 128;
      bool b = p.At(x + dx, y)[0] > 128;
      differ += a != b ? 1 : 0;
    }
  }
  EXPECT_GT(differ, cnInk / 20) << "直 should be shaped differently in the SC and JP faces";
}

TEST(SdlRendererWindow, AFourToThreeWindowIsLetterboxedAndTheCanvasStaysInTheView) {
  WindowWorld world(640, 480);
  CARBCOURT_REQUIRE_WINDOW(world);
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    MakeSprite(s, "origin", {});
    GameObject& canvas = testing_support::MakeCanvas(s);
    // A backdrop stretched past the canvas on every side: it must not spill into the bars.
    GameObject& backdrop = canvas.CreateChild("backdrop");
    backdrop.AddRectTransform() = {
        .anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = {400.0f, 400.0f}};
    backdrop.AddComponent<Image>().color = {0.0f, 1.0f, 0.0f, 0.5f};
  });
  Picture p = world.CaptureNextFrame("letterbox-4-3");
  ASSERT_EQ(p.width, 640) << p.path;
  ASSERT_EQ(p.height, 480);
  // The 16:9 view is 640 × 360 at y = 60.
  EXPECT_TRUE(p.Near(320, 30, kBlack));
  EXPECT_TRUE(p.Near(10, 5, kBlack));
  EXPECT_TRUE(p.Near(320, 460, kBlack));
  EXPECT_TRUE(p.Near(320, 240, {127, 127, 0}, 20));       // the red sprite under the see-through green
  EXPECT_TRUE(p.Near(100, 100, {0, 127, 127}, 20));       // the blue background under it
  EXPECT_TRUE(p.Near(320, 240 + 21, {0, 127, 127}, 20));  // just below the sprite
}

TEST(SdlRendererWindow, ShowcasePicture) {
  WindowWorld world(1280, 720);
  CARBCOURT_REQUIRE_WINDOW(world);
  std::vector<SpriteMask*> tiles;
  world.LoadScene("Showcase", [&](Scene& s) {
    MakeCamera(s, {0.0f, 0.0f, -10.0f}, {0.16f, 0.18f, 0.26f, 1.0f});
    // Sprites of several colours and sizes, turned and tinted.
    const std::array<std::array<std::uint8_t, 3>, 4> colours = {
        {{240, 90, 60}, {250, 200, 70}, {90, 200, 120}, {80, 150, 240}}};
    for (int i = 0; i < 4; ++i) {
      auto& r = MakeSprite(
          s, "sprite " + std::to_string(i), {-7.0f + 1.3f * static_cast<float>(i), 3.0f, 0.0f},
          SolidSprite(colours[static_cast<std::size_t>(i)][0], colours[static_cast<std::size_t>(i)][1],
                      colours[static_cast<std::size_t>(i)][2], 100));
      r.transform().SetLocalRotation(15.0f * static_cast<float>(i));
      r.sortingOrder = i;
    }
    // A dish cut into 3 × 2 tiles; two pieces eaten: their tile masks cut them out.
    auto& dish = MakeSprite(s, "dish", {-4.0f, 0.5f, 0.0f}, SolidSprite(230, 170, 90, 300));
    dish.maskInteraction = MaskInteraction::VisibleOutsideMask;
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 3; ++col) {
        GameObject& tile = dish.gameObject().CreateChild("tile " + std::to_string(row * 3 + col));
        tile.transform().SetLocalPosition(
            {-1.0f + static_cast<float>(col), 0.75f - 1.5f * static_cast<float>(row), 0.0f});
        tile.transform().SetLocalScale({1.0f, 1.5f, 1.0f});
        auto& m = tile.AddComponent<SpriteMask>();
        m.sprite = SolidSprite(255, 255, 255, 100);
        m.SetEnabled(row == 0 && col < 2);
        tiles.push_back(&m);
      }
    }
    // A progress ring, 70 % full.
    auto& ring =
        MakeSprite(s, "ring", {1.0f, 0.5f, 0.0f}, testing_support::RingSprite(120, 230, 255, 250, 60));
    ring.sharedMaterial = Material::Create(Shader::RadialFill);
    ring.material()->SetFloat(Material::kFillAmount, 0.7f);
    // A picture dissolving.
    auto& melting = MakeSprite(s, "melting", {5.5f, 0.5f, 0.0f}, SolidSprite(250, 120, 200, 250));
    melting.sharedMaterial = Material::Create(Shader::Dissolve);
    melting.material()->SetFloat(Material::kDissolveHeight, 0.45f);
    // Text in both languages and a gauge on the canvas.
    GameObject& canvas = testing_support::MakeCanvas(s);
    Text& cn = UiChild(canvas, "cn", {80.0f, 760.0f, 1760.0f, 110.0f}).AddComponent<Text>();
    cn.text = "中文：直骨 吃饭了，开庭！";
    cn.language = TextLanguage::Chinese;
    Text& jp = UiChild(canvas, "jp", {80.0f, 880.0f, 1760.0f, 110.0f}).AddComponent<Text>();
    jp.text = "日本語：直骨 ご飯です、開廷！";
    jp.language = TextLanguage::Japanese;
    for (Text* t : {&cn, &jp}) {
      t->fontSize = 80;
      t->color = Color::White();
    }
    UiChild(canvas, "gauge back", {1195.0f, 55.0f, 650.0f, 60.0f}).AddComponent<Image>().color = {
        0.1f, 0.1f, 0.12f, 1.0f};
    Image& gauge = UiChild(canvas, "gauge", {1200.0f, 60.0f, 640.0f, 50.0f}).AddComponent<Image>();
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.SetFillAmount(0.6f);
    gauge.color = {0.95f, 0.35f, 0.3f, 1.0f};
  });
  world.Step(2);
  Picture p = world.CaptureNextFrame("showcase");
  ASSERT_EQ(p.width, 1280) << p.path;
  // 72 pixels per unit, origin at (640, 360). The dish spans 244..460 × 216..432 on screen,
  // its tiles 72 × 108 pixels: the top row's centres at y = 270, the bottom row's at y = 378.
  std::array<int, 3> background{41, 46, 66};
  std::array<int, 3> dish{230, 170, 90};
  EXPECT_TRUE(p.Near(280, 270, background, 6));  // eaten tile 0
  EXPECT_TRUE(p.Near(352, 270, background, 6));  // eaten tile 1
  EXPECT_TRUE(p.Near(424, 270, dish, 6));        // tile 2 still there
  EXPECT_TRUE(p.Near(352, 378, dish, 6));        // bottom row
  // The ring is centred at (712, 324), its band 47..90 pixels from the centre.
  EXPECT_TRUE(p.Near(712 + 50, 324 - 50, {120, 230, 255}, 6));  // filled top-right
  EXPECT_TRUE(p.Near(712 + 50, 324 + 50, {120, 230, 255}, 6));  // filled bottom-right
  EXPECT_TRUE(p.Near(712, 324, background, 6));                 // the hole
  EXPECT_TRUE(p.Near(712 - 50, 324 - 50, background, 6));       // the last 30 %, top-left
  const DrawList& list = world.render().lastDrawList();
  int textCommands = 0;
  for (const auto& c : list.commands) textCommands += c.text.empty() ? 0 : 1;
  EXPECT_EQ(textCommands, 2);
  EXPECT_GT(world.renderer().lastFrame().batches, 0);
}

TEST(SdlRendererWindow, APictureKeepingOnlyAlphaDrawsWhiteAndKeepsNoMainCopyOnceOnTheDevice) {
  // 320 × 320 texels at one pixel each, centred: pixels (160, 20) to (480, 340). Sent whole at
  // first (in strips: larger than one), then each write alone: the device copy is the only whole
  // one, and a write is kept in main memory only until the frame sends it.
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  auto page = Texture::Coverage(320, 320, "coverage");
  const std::vector<std::uint8_t> ink(320u * 320u, 255);
  page->WriteAlpha(0, 0, 160, 320, ink.data());
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    MakeSprite(s, "page", {}, Sprite::Create({.texture = page, .pixelsPerUnit = 36.0f}));
  });
  Picture first = world.CaptureNextFrame("coverage-whole");
  ASSERT_EQ(first.width, 640) << first.path;
  EXPECT_TRUE(first.Near(200, 60, kWhite));
  EXPECT_TRUE(first.Near(200, 300, kWhite)) << "the last strip";
  EXPECT_TRUE(first.Near(440, 180, kBlue));
  EXPECT_TRUE(page->onDeviceOnly());
  EXPECT_EQ(page->heldBytes(), 160u * 320u) << "only the room its write took, kept for the next";
  page->LetGoOfSpareRoom();
  EXPECT_EQ(page->heldBytes(), 0u) << "neither an RGBA nor an alpha copy kept";

  page->WriteAlpha(200, 40, 80, 80, ink.data());  // pixels (360, 60) to (440, 140)
  EXPECT_EQ(page->heldBytes(), 80u * 80u) << "the write waits for its frame";
  EXPECT_EQ(page->AlphaAt(210, 50), 255);
  Picture partial = world.CaptureNextFrame("coverage-partial");
  EXPECT_EQ(world.renderer().lastFrame().partialUploads, 1);
  EXPECT_EQ(world.renderer().lastFrame().uploads, 0);
  EXPECT_TRUE(partial.Near(400, 100, kWhite));
  EXPECT_TRUE(partial.Near(400, 200, kBlue));
  EXPECT_TRUE(partial.Near(200, 300, kWhite));
  EXPECT_EQ(page->heldBytes(), 80u * 80u) << "sent: its room is kept for the writes to come";
  page->LetGoOfSpareRoom();
  EXPECT_EQ(page->heldBytes(), 0u);

  const std::uint8_t none = 0;
  // On the last two rows in turn (writes side by side on a row would join into one change):
  // more writes than a picture with a main copy keeps changes of, every one of them still sent.
  for (int i = 0; i < 3000; ++i) page->WriteAlpha(i % 160, 318 + i % 2, 1, 1, &none);
  page->FillRows(0, 160, 255, 255, 255, 0);  // the top half clear
  Picture again = world.CaptureNextFrame("coverage-again");
  EXPECT_EQ(world.renderer().lastFrame().uploads, 0);
  EXPECT_EQ(world.renderer().lastFrame().partialUploads, 3001);
  EXPECT_TRUE(again.Near(200, 60, kBlue));
  EXPECT_TRUE(again.Near(400, 100, kBlue));
  EXPECT_TRUE(again.Near(200, 300, kWhite));
  EXPECT_TRUE(again.Near(440, 300, kBlue));
  page->LetGoOfSpareRoom();
  EXPECT_EQ(page->heldBytes(), 0u);
}

TEST(SdlRendererWindow, PagesReadInTurnGoToTheDeviceOneByOneAndKeepNoPixels) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  std::filesystem::path assets = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "read-in-turn-assets";
  std::filesystem::remove_all(assets);
  std::filesystem::create_directories(assets);
  const std::vector<std::string> names = {"first", "second", "third"};
  std::string error;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto shade = static_cast<std::uint8_t>(80 * (i + 1));
    ASSERT_TRUE(Texture::Solid(64, 64, shade, 0, 0, 255, names[i])
                    ->SavePng((assets / (names[i] + ".png")).string(), &error))
        << error;
  }
  engine::Assets::SetDirectory(assets.string());
  Textures::Clear();
  world.LoadScene("S", [](Scene& s) { MakeCamera(s); });
  auto onDevice = [&] {
    int n = 0;
    for (const TexturePage& page : world.render().TexturePages()) {
      for (const std::string& name : names) n += page.name == name + ".png" ? 1 : 0;
    }
    return n;
  };
  // Held pixels of the pictures read ahead and not taken by a Load yet.
  auto held = [] {
    int n = 0;
    for (const auto& picture : Textures::ReadAhead()) n += picture->heldBytes() > 0 ? 1 : 0;
    return n;
  };
  Textures::ReadInTurn({"first", "second", "third"});
  // Before any frame takes the first, the second is not read: one picture in memory at most.
  for (int i = 0; i < 100000 && Textures::ReadAhead().empty(); ++i) std::this_thread::yield();
  ASSERT_EQ(Textures::ReadAhead().size(), 1u);
  for (int i = 0; i < 10000; ++i) std::this_thread::yield();
  EXPECT_EQ(Textures::ReadAhead().size(), 1u) << "read on before the first was handed over";
  int frames = 0;
  while (onDevice() < 3 && frames < 100000) {
    const int before = onDevice();
    world.Step();
    ++frames;
    EXPECT_LE(onDevice() - before, 1) << "one a frame";
    EXPECT_LE(held(), 1);
    // The next is not decoded before the frame after one went to the device: a picture being
    // decoded never waits beside another one on its way up.
    if (onDevice() == before) continue;
    for (int i = 0; i < 10000; ++i) std::this_thread::yield();
    EXPECT_EQ(static_cast<int>(Textures::ReadAhead().size()), onDevice()) << "frame " << frames;
  }
  ASSERT_EQ(onDevice(), 3);
  EXPECT_EQ(held(), 0) << "uploaded, their pixels are let go";
  // The screen that wanted them finds them read and on the device: nothing is read or sent again.
  std::vector<std::shared_ptr<Texture>> loaded;
  for (const std::string& name : names) loaded.push_back(Textures::Load(name));
  for (const auto& picture : loaded) {
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->heldBytes(), 0u) << picture->name();
  }
  world.LoadScene("T", [&](Scene& s) {
    MakeCamera(s);
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      MakeSprite(s, names[i], {-3.0f + 3.0f * static_cast<float>(i), 0.0f, 0.0f},
                 Sprite::Create({.texture = loaded[i], .pixelsPerUnit = 36.0f}));
    }
  });
  Picture shot = world.CaptureNextFrame("read-in-turn");
  EXPECT_EQ(world.renderer().lastFrame().uploads, 0);
  ASSERT_EQ(shot.width, 640) << shot.path;
  EXPECT_TRUE(shot.Near(320 - 108, 180, {80, 0, 0}));
  EXPECT_TRUE(shot.Near(320, 180, {160, 0, 0}));
  EXPECT_TRUE(shot.Near(320 + 108, 180, {240, 0, 0}));
  for (const auto& picture : loaded) EXPECT_EQ(picture->heldBytes(), 0u) << picture->name();

  // A screen wanting the last of a new turn now does not wait for the ones before it to be
  // handed over (no frame runs here).
  for (const std::string& name : names)
    std::filesystem::copy_file(assets / (name + ".png"), assets / (name + "2.png"));
  Textures::ReadInTurn({"first2", "second2", "third2"});
  auto last = Textures::Load("third2");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->width(), 64);
  loaded.clear();
  Textures::Clear();
  engine::Assets::SetDirectory(CARBCOURT_SOURCE_DIR "/assets");
}

// A picture with no alpha of its own (an RGB file, as a JPEG page is) is drawn without blending
// while it is drawn at full alpha: the same pixels for less work. Faded, or once something is
// written into it, it blends again.
TEST(SdlRendererWindow, AnOpaquePictureDrawsTheSameUnblendedAndBlendsWhenFadedOrWrittenInto) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 320, 320, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(rgb, nullptr);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 255, 0, 0));
  auto page = Texture::FromSurface(rgb, "rgb");
  SDL_FreeSurface(rgb);
  auto rgba = Texture::Solid(320, 320, 255, 0, 0, 255, "rgba");
  ASSERT_TRUE(page->opaque());
  EXPECT_FALSE(rgba->opaque()) << "a picture made with alpha is not known to be opaque";
  SpriteRenderer* sprite = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    sprite = &MakeSprite(s, "page", {}, Sprite::Create({.texture = page, .pixelsPerUnit = 36.0f}));
  });
  Picture whole = world.CaptureNextFrame("opaque-whole");
  ASSERT_EQ(whole.width, 640) << whole.path;
  EXPECT_TRUE(whole.Near(320, 180, kRed));
  EXPECT_TRUE(whole.Near(100, 180, kBlue));

  sprite->color = Color{1.0f, 1.0f, 1.0f, 0.5f};
  Picture faded = world.CaptureNextFrame("opaque-faded");
  EXPECT_TRUE(faded.Near(320, 180, {128, 0, 127})) << "half red over the blue background";

  sprite->color = Color::White();
  const std::vector<std::uint8_t> clear(80u * 80u * 4u, 0);  // transparent black
  page->Write(120, 120, 80, 80, clear.data());               // pixels (280, 140) to (360, 220)
  EXPECT_FALSE(page->opaque());
  Picture written = world.CaptureNextFrame("opaque-written");
  EXPECT_TRUE(written.Near(320, 180, kBlue)) << "the written block lets the background through";
  EXPECT_TRUE(written.Near(200, 60, kRed));
}

// A picture drawn texel for pixel (no scale, no turn, whole-pixel offsets) is sampled without
// filtering, which is the same pixels for less work; scaled, moved by part of a pixel or turned it
// is filtered again. The checks on the filtered frames fail if the filter is not brought back.
TEST(SdlRendererWindow, APictureDrawnTexelForPixelShowsItsOwnTexelsAndIsFilteredOnceScaled) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  // Stripes one texel wide, black and white: filtering between texels shows grey.
  std::vector<std::uint8_t> rgba(64u * 64u * 4u, 255);
  for (std::size_t i = 0; i < 64u * 64u; ++i) {
    const std::uint8_t v = (i % 64u) % 2u == 0u ? 0 : 255;
    rgba[i * 4u] = rgba[i * 4u + 1u] = rgba[i * 4u + 2u] = v;
  }
  auto page = std::make_shared<Texture>(64, 64, rgba, "stripes");
  SpriteRenderer* sprite = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    // 36 pixels a unit on a 360-pixel-high window: one texel a pixel, from (288, 148).
    sprite = &MakeSprite(s, "stripes", {}, Sprite::Create({.texture = page, .pixelsPerUnit = 36.0f}));
  });
  auto greys = [](const Picture& p) {
    int n = 0;
    for (int x = 300; x < 340; ++x) {
      const int v = p.At(x, 180)[0];
      n += v > 40 && v < 215;
    }
    return n;
  };
  auto ownTexels = [](const Picture& p) {
    for (int x = 288; x < 352; ++x) {
      const int want = (x - 288) % 2 == 0 ? 0 : 255;
      if (p.At(x, 160) != std::array<int, 3>{want, want, want}) return false;
    }
    return true;
  };
  Picture whole = world.CaptureNextFrame("texel-for-pixel");
  EXPECT_TRUE(ownTexels(whole));
  EXPECT_EQ(world.renderer().lastFrame().unfiltered, 1);

  struct Case {
    const char* name;
    Vector3 scale;
    Vector3 at;
    float turn;
  };
  for (const Case& c : {Case{"scaled", {1.5f, 1.5f, 1.0f}, {}, 0.0f},
                        Case{"part-pixel", {1.0f, 1.0f, 1.0f}, {0.5f / 36.0f, 0.0f, 0.0f}, 0.0f},
                        Case{"turned", {1.0f, 1.0f, 1.0f}, {}, 10.0f}}) {
    sprite->transform().SetLocalScale(c.scale);
    sprite->transform().SetLocalPosition(c.at);
    sprite->transform().SetLocalRotation(c.turn);
    Picture filtered = world.CaptureNextFrame(std::string("texel-for-pixel-") + c.name);
    EXPECT_GT(greys(filtered), 10) << c.name << ": filtered between the stripes";
    EXPECT_EQ(world.renderer().lastFrame().unfiltered, 0) << c.name;

    sprite->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    sprite->transform().SetLocalPosition({});
    sprite->transform().SetLocalRotation(0.0f);
    Picture again = world.CaptureNextFrame(std::string("texel-for-pixel-again-") + c.name);
    EXPECT_TRUE(ownTexels(again)) << c.name;
    EXPECT_EQ(world.renderer().lastFrame().unfiltered, 1) << c.name;
  }
}

// An opaque picture over every pixel (the loading screen's background) is drawn without the
// clear under it, with the same pixels. Anything that leaves a pixel uncovered or lets the
// clear show through brings it back: a frame drawn without it would show the one before there.
TEST(SdlRendererWindow, AnOpaquePictureOverTheWholeScreenIsDrawnWithoutAClearUnderIt) {
  WindowWorld world(1280, 720);
  CARBCOURT_REQUIRE_WINDOW(world);
  Assets::SetDirectory(CARBCOURT_SOURCE_DIR "/assets");
  const std::string file = CARBCOURT_SOURCE_DIR "/assets/UI/LoadBackgroundSmall.jpg";
  std::string error;
  std::shared_ptr<Texture> page = Texture::OpenFile(file, &error);
  ASSERT_NE(page, nullptr) << error;
  ASSERT_TRUE(page->opaque());
  auto texel = [&page](int x, int y) {
    const std::uint8_t* p = page->rgba().data() + (static_cast<std::size_t>(y) * page->width() + x) * 4u;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  SpriteRenderer* background = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);  // 72 pixels a unit: the 1280 × 720 picture fills the window texel for pixel
    background = &MakeSprite(s, "background", {}, Sprite::Create({.texture = page, .pixelsPerUnit = 72.0f}));
  });
  auto ownTexels = [&](const Picture& p) {
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1279, 0}, std::pair{0, 719}, std::pair{1279, 719},
                        std::pair{640, 360}}) {
      if (p.At(x, y) != texel(x, y)) return false;
    }
    return true;
  };
  Picture whole = world.CaptureNextFrame("opaque-cover");
  EXPECT_FALSE(world.renderer().lastFrame().cleared);
  EXPECT_TRUE(ownTexels(whole));

  struct Case {
    const char* name;
    Vector3 at;
    float turn;
    float alpha;
    std::pair<int, int> showsTheClear;  // a pixel where the camera's background shows
  };
  for (const Case& c :
       {Case{"moved a pixel", {1.0f / 72.0f, 0.0f, 0.0f}, 0.0f, 1.0f, {0, 360}},
        Case{"turned", {}, 2.0f, 1.0f, {0, 0}}, Case{"see-through", {}, 0.0f, 0.5f, {640, 360}}}) {
    SCOPED_TRACE(c.name);
    background->transform().SetLocalPosition(c.at);
    background->transform().SetLocalRotation(c.turn);
    background->color.a = c.alpha;
    Picture shown = world.CaptureNextFrame(std::string("opaque-cover-") + c.name);
    EXPECT_TRUE(world.renderer().lastFrame().cleared);
    const auto [x, y] = c.showsTheClear;
    if (c.alpha < 1.0f) {
      const std::array<int, 3> own = texel(x, y);
      EXPECT_NEAR(shown.At(x, y)[2], (own[2] + 255) / 2, 3) << "blended over the blue clear";
    } else {
      EXPECT_EQ(shown.At(x, y), kBlue);
    }

    background->transform().SetLocalPosition({});
    background->transform().SetLocalRotation(0.0f);
    background->color.a = 1.0f;
    Picture again = world.CaptureNextFrame(std::string("opaque-cover-again-") + c.name);
    EXPECT_FALSE(world.renderer().lastFrame().cleared);
    EXPECT_TRUE(ownTexels(again)) << "the frame before shows through";
  }
}
