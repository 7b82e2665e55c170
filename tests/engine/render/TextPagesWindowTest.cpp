#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "support/UiBuilder.h"
#include "support/WindowWorld.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::Picture;
using testing_support::UiChild;
using testing_support::WindowWorld;

namespace {

constexpr float kLabelWidth = 560.0f;

// Pixels where the screenshot and SDL_ttf's own picture of the label disagree about ink.
int Mismatches(const Picture& p, const DrawCommand& c, const Texture& picture, int* ink) {
  int wrong = 0;
  *ink = 0;
  int x0 = static_cast<int>(c.toScreen.tx);
  int y0 = static_cast<int>(c.toScreen.ty);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      bool expected = picture.AlphaAt(x, y) > 160;
      bool unsure = picture.AlphaAt(x, y) > 96 && !expected;  // edges may go either way
      bool drawn = p.At(x0 + x, y0 + y)[0] > 128;
      *ink += expected ? 1 : 0;
      if (!unsure && expected != drawn) ++wrong;
    }
  }
  return wrong;
}

// Every label on screen as SDL_ttf renders its text whole.
void ExpectLabelsAsRendered(WindowWorld& world, const Picture& shot, const std::vector<Text*>& labels) {
  float scale = world.engine().screen().canvasScale();
  for (Text* t : labels) {
    const DrawCommand* c = world.render().lastDrawList().Find(t->gameObject());
    ASSERT_NE(c, nullptr) << t->text;
    TextStyle style{.face = t->face(),
                    .pixelSize = static_cast<int>(std::lround(static_cast<float>(t->fontSize) * scale)),
                    .wrapWidth = static_cast<int>(std::floor(kLabelWidth * scale))};
    auto picture = world.render().textCache().Get(style, t->text);
    ASSERT_NE(picture, nullptr);
    int ink = 0;
    EXPECT_LT(Mismatches(shot, *c, *picture, &ink), ink / 50 + 2) << t->text << " in " << shot.path;
    EXPECT_GT(ink, 40) << t->text;
  }
}

}  // namespace

TEST(TextPagesWindow, LabelsDrawFromOneGlyphPageAndStayRightThroughClearedPages) {
  WindowWorld world(640, 360);
  CARBCOURT_REQUIRE_WINDOW(world);
  std::vector<Text*> labels;
  world.LoadScene("S", [&](Scene& s) {
    testing_support::MakeCamera(s, {0.0f, 0.0f, -10.0f}, Color::Black());
    GameObject& canvas = testing_support::MakeCanvas(s);
    for (int i = 0; i < 12; ++i) {
      Text& t = UiChild(canvas, "label " + std::to_string(i),
                        {40.0f + static_cast<float>(i % 3) * 600.0f,
                         40.0f + static_cast<float>(i / 3) * 250.0f, kLabelWidth, 200.0f})
                    .AddComponent<Text>();
      t.text = "第" + std::to_string(i) + "号";
      t.fontSize = 48;
      t.color = Color::White();
      labels.push_back(&t);
    }
  });
  world.Step();
  Picture first = world.CaptureNextFrame("text-pages-steady");
  ASSERT_EQ(first.width, 640) << first.path;
  EXPECT_EQ(world.renderer().lastFrame().batches, 1);  // twelve labels, one draw call
  ExpectLabelsAsRendered(world, first, labels);
  // The device holds the glyph pages: main memory keeps no copy of them.
  const GlyphAtlas& atlas = world.render().textCache().atlas();
  auto heldByPages = [&] {
    std::size_t held = 0;
    for (std::size_t p = 0; p < atlas.pageCount(); ++p) held += atlas.page(static_cast<int>(p))->heldBytes();
    return held;
  };
  for (std::size_t p = 0; p < atlas.pageCount(); ++p)
    EXPECT_TRUE(atlas.page(static_cast<int>(p))->onDeviceOnly());

  // A clock: a glyph never drawn before is sent alone, not the whole page.
  labels[0]->text = "第0秒";
  world.Step();
  EXPECT_EQ(world.renderer().lastFrame().uploads, 0);
  EXPECT_EQ(world.renderer().lastFrame().partialUploads, 1);

  // Pages of 64 × 64, two of them (32 glyphs of 16 pixels): screens of other texts take turns, so
  // pages are cleared while labels on other pages stay; glyphs return when their text does.
  world.render().textCache().SetAtlasOptions({.pageSize = 64, .maxPages = 2});
  const std::vector<std::string> screens[] = {{"甲乙丙", "丁戊己", "庚辛壬"},
                                              {"开饭啦", "吃饱了", "上法庭"},
                                              {"米粒筷", "碗勺汤", "面包饺"},
                                              {"甲乙丙", "丁戊己", "庚辛壬"},
                                              {"糖醋鱼", "虾蟹粥", "馒头饼"}};
  int phase = 0;
  for (const auto& texts : screens) {
    for (std::size_t i = 0; i < labels.size(); ++i)
      labels[i]->text = texts[i % texts.size()] + std::to_string(i % 4);
    world.Step(3);
    Picture shot = world.CaptureNextFrame("text-pages-screen-" + std::to_string(phase++));
    ExpectLabelsAsRendered(world, shot, labels);
  }
  // Once text rests, the room its new glyphs took until sent is given back.
  world.Step(static_cast<int>(TextCache::kFontRestFrames) + 1);
  EXPECT_EQ(heldByPages(), 0u);
  EXPECT_GT(world.render().textCache().atlas().evictions(), 0u);
  EXPECT_EQ(world.render().textCache().atlas().pageCount(), 2u);

  // More glyphs in one frame than the pages hold: the labels that don't fit draw as pictures.
  const std::string many = "春夏秋冬东南西北金木水火土日月星风云雷电山川河海花草树林鸟兽虫鱼红黄蓝白";
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->text = many.substr(i * 9, 9);
  world.Step();
  Picture crowded = world.CaptureNextFrame("text-pages-crowded");
  ExpectLabelsAsRendered(world, crowded, labels);
  int pictures = 0;
  for (Text* t : labels)
    pictures += world.render().lastDrawList().Find(t->gameObject())->vertices.empty() ? 1 : 0;
  EXPECT_GT(pictures, 0);
  EXPECT_LT(pictures, 12);
}
