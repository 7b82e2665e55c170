/*
 * Checks labels along their path from a Text component on a canvas, through TextCache, to the draw
 * list of a rendered frame. Tests about frames, language and alignment load a scene into a
 * TestWorld, keep pointers to the labels made in the load callback, step the world and then read
 * the last draw list. Tests about glyph shapes and line breaks skip the scene and ask a TextCache
 * directly. Cache counters and texture pointers show when work was shared or repeated, and alpha
 * values show what was drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "engine/render/Textures.h"
#include "engine/ui/Text.h"
#include "support/BundledFonts.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"

using namespace engine;
using testing_support::BundledFonts;
using testing_support::TestWorld;
using testing_support::UiChild;

namespace {

// The returned reference lets a test set language or alignment inside the load callback, before
// the first step draws the label.
Text& Label(GameObject& canvas, const std::string& name, Rect rect, const std::string& text) {
  Text& t = UiChild(canvas, name, rect).AddComponent<Text>();
  t.text = text;
  t.fontSize = 40;
  return t;
}

// Pixels whose alpha differs by more than half between two same-size pictures.
int DifferentPixels(const Texture& a, const Texture& b) {
  int n = 0;
  // Only the area both pictures share is compared, so a size mismatch reads no pixel out of range,
  // and rows or columns beyond it go uncounted.
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      if (std::abs(static_cast<int>(a.AlphaAt(x, y)) - static_cast<int>(b.AlphaAt(x, y))) > 128) ++n;
    }
  }
  return n;
}

// Gives the difference counts a scale: the tests compare changed pixels with a twentieth of a
// glyph's ink, not with a fixed number.
int InkPixels(const Texture& t) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) n += t.AlphaAt(x, y) > 128 ? 1 : 0;
  }
  return n;
}

}  // namespace

TEST(Text, SteadyFramesRenderNoGlyphsAndOnlyStringOrSizeChangesRender) {
  TestWorld world;
  Text* a = nullptr;
  Text* b = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    a = &Label(canvas, "a", {0.0f, 0.0f, 600.0f, 100.0f}, "吃饭了");
    b = &Label(canvas, "b", {0.0f, 200.0f, 600.0f, 100.0f}, "吃饭了");  // same string and style: shared
    Label(canvas, "c", {0.0f, 400.0f, 600.0f, 100.0f}, "ご飯です").language = TextLanguage::Japanese;
  });
  TextCache& cache = world.render().textCache();
  world.Step();
  // Three labels but two renders: a and b share one entry, while c has its own string and
  // language.
  EXPECT_EQ(cache.renders(), 2u);

  // Steady frames draw the last list again: nothing is laid out or looked up.
  std::uint64_t hits = cache.hits();
  int built = world.render().framesBuilt();
  world.Step(10);
  EXPECT_EQ(cache.renders(), 2u);
  EXPECT_EQ(cache.hits(), hits);
  EXPECT_EQ(world.render().framesBuilt(), built);

  // Colour and fades are applied when drawing.
  for (int i = 0; i < 30; ++i) {
    // Alpha runs from 1.0 down to 0.275 (1 - 29/40), giving 30 different colours with no new
    // render.
    a->color = {1.0f, 0.2f, 0.2f, 1.0f - static_cast<float>(i) / 40.0f};
    world.Step();
  }
  EXPECT_EQ(cache.renders(), 2u);
  EXPECT_FLOAT_EQ(world.render().lastDrawList().Find(a->gameObject())->color.r, 1.0f);

  a->text = "不吃了";
  world.Step();
  // Only a has a new string. The old one is still cached for b, so the count rises by one.
  EXPECT_EQ(cache.renders(), 3u);
  b->fontSize = 60;
  world.Step();
  EXPECT_EQ(cache.renders(), 4u);
  // A bigger window shows the canvas bigger: labels render again at the new pixel size, once.
  world.engine().screen().SetSize(2560, 1440);
  world.Step(5);
  // The three labels now differ in string, size or language, so each renders once more: 4 + 3 = 7.
  // The other four of the five steps add nothing.
  EXPECT_EQ(cache.renders(), 7u);
  // The window grew by 2560 / 1920 = 4/3, so font size 60 becomes 80 pixels.
  EXPECT_EQ(world.render().lastDrawList().Find(b->gameObject())->textPixelSize, 80);
}

TEST(Text, ChineseAndJapaneseFacesDrawDifferentGlyphs) {
  TextCache cache(BundledFonts());
  // These two characters are written differently in Chinese and Japanese type, which makes a wrong
  // face visible in the pixels.
  for (const char* character : {"直", "骨"}) {
    auto cn = cache.Get({.face = FontFace::Chinese, .pixelSize = 96}, character);
    auto jp = cache.Get({.face = FontFace::Japanese, .pixelSize = 96}, character);
    // Both pictures are dereferenced below, so a failed lookup must end the test here.
    ASSERT_NE(cn, nullptr);
    ASSERT_NE(jp, nullptr);
    int ink = InkPixels(*cn);
    EXPECT_GT(ink, 500) << character;
    // The bar is 5% of the ink: a glyph with 2000 inked pixels must differ in more than 100.
    EXPECT_GT(DifferentPixels(*cn, *jp), ink / 20) << character << " looks the same in both faces";
  }
  // A character drawn alike in both stays alike: the difference above is the glyph forms.
  auto cn = cache.Get({.face = FontFace::Chinese, .pixelSize = 96}, "口");
  auto jp = cache.Get({.face = FontFace::Japanese, .pixelSize = 96}, "口");
  EXPECT_LT(DifferentPixels(*cn, *jp), InkPixels(*cn) / 20);
}

TEST(Text, LabelsFollowTheCurrentLanguageUnlessPinned) {
  TestWorld world;
  Text* follows = nullptr;
  Text* pinned = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    follows = &Label(canvas, "follows", {0.0f, 0.0f, 600.0f, 100.0f}, "直");
    pinned = &Label(canvas, "pinned", {0.0f, 200.0f, 600.0f, 100.0f}, "直");
    pinned->language = TextLanguage::Chinese;
  });
  // The language is set by a static call, not on a label, and face() reports the change before any
  // frame is drawn.
  Text::SetCurrentLanguage(TextLanguage::Japanese);
  EXPECT_EQ(follows->face(), FontFace::Japanese);
  EXPECT_EQ(pinned->face(), FontFace::Chinese);
  world.Step();
  const DrawList& list = world.render().lastDrawList();
  // String and size are equal, so only the face can give the two labels separate textures.
  EXPECT_NE(list.Find(follows->gameObject())->texture, list.Find(pinned->gameObject())->texture);
  Text::SetCurrentLanguage(TextLanguage::Chinese);
  world.Step();
  // With both labels on the Chinese face again, they are back to sharing one texture.
  EXPECT_EQ(world.render().lastDrawList().Find(follows->gameObject())->texture,
            world.render().lastDrawList().Find(pinned->gameObject())->texture);
}

TEST(Text, LinesBreakBetweenCjkCharactersAndAtSpacesInLatinText) {
  TextCache cache(BundledFonts());
  // At about 20 px a character, 110 px holds about five, so the twelve characters below cannot fit
  // on one line.
  TextStyle narrow{.face = FontFace::Chinese, .pixelSize = 20, .wrapWidth = 110};
  auto cjk = cache.BreakLines(narrow, "吃饭吃饭吃饭吃饭吃饭吃饭");  // 12 characters of ~20 px
  ASSERT_GE(cjk.size(), 2u);
  std::string joined;
  for (const auto& line : cjk) joined += line;
  EXPECT_EQ(joined, "吃饭吃饭吃饭吃饭吃饭吃饭");  // nothing lost or doubled

  auto latin = cache.BreakLines(narrow, "carb coma court session");
  ASSERT_GE(latin.size(), 2u);
  // Every line holds whole words, and together they give the sentence back.
  std::string sentence;
  for (const auto& line : latin) {
    // The empty check has to come first, because front() and back() are undefined on an empty
    // string.
    EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << "'" << line << "'";
    std::size_t from = 0;
    // Walks the line word by word. At the last word find returns npos, which min clamps to the
    // line's length, and the next start lies past the end. In "carb coma" (9 characters) the words
    // span 0..4 and 5..9, then from becomes 10 and the loop stops.
    while (from <= line.size()) {
      std::size_t to = std::min(line.find(' ', from), line.size());
      std::string word = line.substr(from, to - from);
      EXPECT_TRUE(word == "carb" || word == "coma" || word == "court" || word == "session")
          << "cut: '" << word << "'";
      from = to + 1;
    }
    // A wrapped line drops the space it broke at, so one is put back between lines.
    sentence += (sentence.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(sentence, "carb coma court session");
  auto explicitBreaks = cache.BreakLines({.pixelSize = 20}, "one\n\ntwo");
  // The blank line between the two breaks is kept as an empty string.
  EXPECT_EQ(explicitBreaks, (std::vector<std::string>{"one", "", "two"}));
  auto wider = cache.Get({.pixelSize = 20}, "one\n\ntwo");
  auto single = cache.Get({.pixelSize = 20}, "one");
  // Three lines must stand taller than two single ones, so the blank line takes up height as well.
  EXPECT_GT(wider->height(), 2 * single->height());
}

TEST(Text, AlignmentPlacesTheTextInItsRectangle) {
  struct Case {
    TextAnchor anchor;
    float fx;  // where the text's centre should sit across the rectangle (0 left .. 1 right)
    // As fx, but down the rectangle: 0 is the top, 1 the bottom.
    float fy;
  };
  const Case cases[] = {
      {TextAnchor::MiddleCenter, 0.5f, 0.5f},
      {TextAnchor::UpperLeft, 0.0f, 0.0f},
      {TextAnchor::LowerRight, 1.0f, 1.0f},
      {TextAnchor::MiddleLeft, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    TestWorld world;
    Text* label = nullptr;
    world.LoadScene("S", [&](Scene& s) {
      GameObject& canvas = testing_support::MakeCanvas(s);
      label = &Label(canvas, "label", {200.0f, 100.0f, 800.0f, 300.0f}, "直");
      label->alignment = c.anchor;
    });
    world.Step();
    Rect box = world.render().lastDrawList().Find(label->gameObject())->ScreenBounds();
    // The 1920 × 1080 test screen is the canvas: text box edges against the rectangle's.
    float expectLeft = 200.0f + (800.0f - box.width) * c.fx;
    // The free space around the text is shared out by the fraction. A box 60 high leaves 240 of
    // the 300 units, so a middle anchor puts its top at 100 + 120 = 220, and a lower one at 340.
    float expectTop = 100.0f + (300.0f - box.height) * c.fy;
    EXPECT_NEAR(box.x, expectLeft, 1.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(box.y, expectTop, 1.0f) << static_cast<int>(c.anchor);
  }
}

TEST(Text, AMissingFontSaysHowToFixItOnceAndDrawsNothing) {
  TestWorld world;
  // Empty settings name no font, so both lookups below must return null.
  TextCache cache(FontSettings{});
  EXPECT_EQ(cache.Get({.face = FontFace::Japanese, .pixelSize = 20}, "ご飯"), nullptr);
  // A second pixel size makes this a separate request, yet the log must still hold a single
  // report.
  EXPECT_EQ(cache.Get({.face = FontFace::Japanese, .pixelSize = 30}, "ご飯"), nullptr);
  int reports = 0;
  for (const auto& e : world.log())
    reports += e.message.find("No font for Japanese text") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(world.LogContains(LogLevel::Error, "fonts-noto-cjk"));
}
