#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Text.h"
#include "support/BundledFonts.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"

using namespace engine;
using testing_support::BundledFonts;
using testing_support::TestWorld;
using testing_support::UiChild;

namespace {

// The text's glyph quads put together into one alpha picture of the text's box.
std::vector<std::uint8_t> Compose(const TextCache& cache, const TextLayout& layout) {
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(layout.width) * layout.height, 0);
  for (const TextLayout::Quad& q : layout.quads) {
    const Texture& page = *cache.atlas().page(q.page);
    for (int y = 0; y < q.source.height; ++y) {
      for (int x = 0; x < q.source.width; ++x) {
        int tx = q.x + x;
        int ty = q.y + y;
        if (tx < 0 || ty < 0 || tx >= layout.width || ty >= layout.height) continue;
        std::uint8_t& a = alpha[static_cast<std::size_t>(ty) * layout.width + tx];
        a = std::max(a, page.AlphaAt(q.source.x + x, q.source.y + y));
      }
    }
  }
  return alpha;
}

struct Comparison {
  int ink = 0;    // pixels inked in SDL_ttf's picture of the whole text
  int wrong = 0;  // pixels where the glyph quads and that picture disagree about ink
  int lost = 0;   // inked quad pixels outside the text's box (clipped glyphs)
};

// The glyph quads against SDL_ttf's rendering of the same text, pixel by pixel: a pixel inked
// in one and not within `shift` pixels across in the other is wrong (SDL_ttf positions glyphs
// from fractional advances, so a line may drift by a pixel against whole-pixel pens).
Comparison CompareWithPicture(TextCache& cache, const TextStyle& style, const std::string& text,
                              int shift = 1) {
  Comparison result;
  const TextLayout* layout = cache.Layout(style, text);
  auto picture = cache.Get(style, text);
  if (layout == nullptr || picture == nullptr) {
    ADD_FAILURE() << "nothing drawn for '" << text << "'";
    return result;
  }
  for (const TextLayout::Quad& q : layout->quads) {
    if (q.x < 0 || q.y < 0 || q.x + q.source.width > layout->width || q.y + q.source.height > layout->height)
      ++result.lost;
  }
  std::vector<std::uint8_t> composed = Compose(cache, *layout);
  int width = std::min(layout->width, picture->width());
  int height = std::min(layout->height, picture->height());
  auto drawnAt = [&](int x, int y) {
    return x < 0 || x >= layout->width ? 0 : composed[static_cast<std::size_t>(y) * layout->width + x];
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool expected = picture->AlphaAt(x, y) > 160;
      bool drawn = drawnAt(x, y) > 160;
      bool expectedNear = false;
      bool drawnNear = false;
      for (int dx = -shift; dx <= shift; ++dx) {
        expectedNear = expectedNear || picture->AlphaAt(x + dx, y) > 96;
        drawnNear = drawnNear || drawnAt(x + dx, y) > 96;
      }
      result.ink += expected ? 1 : 0;
      if ((expected && !drawnNear) || (drawn && !expectedNear)) ++result.wrong;
    }
  }
  return result;
}

// Every line of the game's tables (data/*.csv), as written.
std::vector<std::string> TableLines() {
  std::vector<std::string> lines;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(CARBCOURT_SOURCE_DIR) + "/data")) {
    if (entry.path().extension() != ".csv") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  return lines;
}

std::vector<char32_t> Characters(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < text.size();) out.push_back(Utf8::Next(text, at));
  return out;
}

}  // namespace

TEST(GlyphAtlas, EachGlyphHasSdlTtfsOwnPixelsAndMetrics) {
  // Every character the tables write, in both faces at small to large sizes: the atlas's glyph
  // against SDL_ttf's picture of that one character, pixel for pixel.
  std::set<char32_t> characters;
  for (const std::string& line : TableLines()) {
    for (char32_t c : Characters(line)) characters.insert(c);
  }
  characters.insert(0x1F35A);  // in neither face: its empty box
  FontLibrary fonts(BundledFonts());
  GlyphAtlas atlas(GlyphAtlas::Options{.pageSize = 2048, .maxPages = 8});
  atlas.SetFonts(&fonts);
  for (FontFace face : {FontFace::Chinese, FontFace::Japanese}) {
    for (int size : {13, 24, 40, 72}) {
      TTF_Font* font = fonts.Get(face, size);
      ASSERT_NE(font, nullptr);
      int wrongGlyphs = 0;
      for (char32_t c : characters) {
        const Glyph* g = atlas.Get(font, face, size, c);
        ASSERT_NE(g, nullptr);
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance);
        EXPECT_EQ((std::vector<int>{g->minX, g->maxX, g->advance}), (std::vector<int>{minX, maxX, advance}))
            << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << " at " << size;
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, {255, 255, 255, 255});
        SDL_Surface* picture =
            rendered == nullptr ? nullptr : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        // SDL_ttf's picture starts at the leftmost of the pen and the outline's left edge.
        const int originX = std::min(0, minX);
        int wrong = 0;
        int ink = 0;
        const Texture* page = g->page >= 0 ? atlas.page(g->page).get() : nullptr;
        for (int y = 0; picture != nullptr && y < picture->h; ++y) {
          for (int x = 0; x < picture->w; ++x) {
            std::uint8_t expected =
                static_cast<const std::uint8_t*>(picture->pixels)[y * picture->pitch + x * 4 + 3];
            int gx = x + originX - g->left;
            int gy = y - g->top;
            bool inside = page != nullptr && gx >= 0 && gy >= 0 && gx < g->rect.width && gy < g->rect.height;
            std::uint8_t drawn = inside ? page->AlphaAt(g->rect.x + gx, g->rect.y + gy) : 0;
            ink += expected > 0 ? 1 : 0;
            wrong += drawn != expected ? 1 : 0;
          }
        }
        // No ink of the glyph falls outside SDL_ttf's picture.
        int drawnInk = 0;
        for (int y = 0; page != nullptr && y < g->rect.height; ++y) {
          for (int x = 0; x < g->rect.width; ++x) drawnInk += page->AlphaAt(g->rect.x + x, g->rect.y + y) > 0;
        }
        if (picture != nullptr) SDL_FreeSurface(picture);
        if (wrong > 0 || drawnInk != ink) ++wrongGlyphs;
        EXPECT_EQ(wrong, 0) << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << " at " << size;
      }
      EXPECT_EQ(wrongGlyphs, 0) << (face == FontFace::Chinese ? "Chinese" : "Japanese") << " at " << size;
    }
  }
}

TEST(GlyphAtlas, PairsAreSpacedAsSdlTtfMeasuresThem) {
  // Every pair of neighbouring characters in the tables, in both faces: the spacing the atlas
  // uses (unmeasured for pairs the face leaves alone) is what SDL_ttf measures for the pair.
  std::set<std::pair<char32_t, char32_t>> pairs;
  for (const std::string& line : TableLines()) {
    std::vector<char32_t> c = Characters(line);
    for (std::size_t i = 1; i < c.size(); ++i) pairs.insert({c[i - 1], c[i]});
  }
  for (const char* latin : {"AVATAR Wave", "Ty. LT", "ff fi"}) {
    std::vector<char32_t> c = Characters(latin);
    for (std::size_t i = 1; i < c.size(); ++i) pairs.insert({c[i - 1], c[i]});
  }
  FontLibrary fonts(BundledFonts());
  GlyphAtlas atlas;
  atlas.SetFonts(&fonts);
  int adjusted = 0;
  for (FontFace face : {FontFace::Chinese, FontFace::Japanese}) {
    for (int size : {20, 40}) {
      TTF_Font* font = fonts.Get(face, size);
      ASSERT_NE(font, nullptr);
      for (auto [first, second] : pairs) {
        int measured = GlyphAtlas::MeasuredKerning(font, first, second);
        adjusted += measured != 0 ? 1 : 0;
        EXPECT_EQ(atlas.Kerning(font, face, size, first, second), measured)
            << "U+" << std::hex << static_cast<unsigned>(first) << " U+" << static_cast<unsigned>(second);
      }
    }
  }
  EXPECT_GT(adjusted, 0) << "no pair is kerned: the check would pass whatever the atlas said";
}

TEST(GlyphAtlas, QuadsDrawWhatSdlTtfDrawsForTheWholeText) {
  struct Case {
    const char* name;
    TextStyle style;
    std::string text;
    int slack;  // pixels SDL_ttf's shaping may differ by (pair kerning, rounding)
  };
  const Case cases[] = {
      {"chinese", {.face = FontFace::Chinese, .pixelSize = 40}, "晕碳槽满了就得上法庭！", 1},
      {"japanese punctuation",
       {.face = FontFace::Japanese, .pixelSize = 40},
       "日本語：直骨 ご飯です、開廷！",
       1},
      {"small japanese", {.face = FontFace::Japanese, .pixelSize = 23}, "糖質オーバーで寝落ち…", 1},
      {"digits", {.face = FontFace::Chinese, .pixelSize = 36}, "12:34 05秒", 1},
      {"wrapped chinese, centred",
       {.face = FontFace::Chinese, .pixelSize = 30, .wrapWidth = 200, .align = TextAlign::Center},
       "点击扒饭，空格或小菜按钮吃小菜，晕碳槽满了就得上法庭！",
       1},
      {"wrapped japanese, right",
       {.face = FontFace::Japanese, .pixelSize = 28, .wrapWidth = 260, .align = TextAlign::Right},
       "タップでごはん！おかずはスペースかボタンで。",
       1},
      {"explicit lines, spaced",
       {.face = FontFace::Chinese, .pixelSize = 30, .lineSpacing = 1.5f},
       "开饭啦\n\n吃饱了",
       1},
      // Latin pairs are kerned: pair by pair, as SDL_ttf shapes them, to within a few pixels.
      {"kerned latin", {.face = FontFace::Chinese, .pixelSize = 40}, "AVATAR Wave", 3},
      {"wrapped latin",
       {.face = FontFace::Chinese, .pixelSize = 20, .wrapWidth = 110},
       "carb coma court session",
       3},
  };
  TextCache cache(BundledFonts());
  for (const Case& c : cases) {
    const TextLayout* layout = cache.Layout(c.style, c.text);
    auto picture = cache.Get(c.style, c.text);
    ASSERT_NE(layout, nullptr) << c.name;
    ASSERT_NE(picture, nullptr) << c.name;
    // The same lines: as tall as the picture, as wide to within the shaping's slack.
    EXPECT_EQ(layout->height, picture->height()) << c.name;
    EXPECT_LE(std::abs(layout->width - picture->width()), c.slack) << c.name;
    Comparison cmp = CompareWithPicture(cache, c.style, c.text, c.slack);
    EXPECT_GT(cmp.ink, 100) << c.name;
    EXPECT_EQ(cmp.lost, 0) << c.name << ": glyphs reach outside the text's box";
    EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2) << c.name;
  }
}

TEST(GlyphAtlas, AChangedTextRendersOnlyTheGlyphsNeverDrawnBefore) {
  TestWorld world;
  Text* clock = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    clock = &UiChild(canvas, "clock", {0.0f, 0.0f, 600.0f, 100.0f}).AddComponent<Text>();
    clock->text = "01:23";
    clock->fontSize = 40;
  });
  TextCache& cache = world.render().textCache();
  world.Step();
  EXPECT_EQ(cache.glyphRenders(), 5u);  // 0 1 : 2 3
  // A clock counting down through digits already drawn renders nothing new.
  for (const char* t : {"01:22", "01:21", "01:20", "01:13", "00:32"}) {
    clock->text = t;
    world.Step();
    EXPECT_EQ(cache.glyphRenders(), 5u) << t;
    const DrawCommand* c = world.render().lastDrawList().Find(clock->gameObject());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->texture, cache.atlas().page(0)) << "drawn from the glyph page";
    EXPECT_EQ(c->indices.size(), 6u * 5u) << t;
    EXPECT_EQ(c->text, t);
  }
  clock->text = "00:59";
  world.Step();
  EXPECT_EQ(cache.glyphRenders(), 7u);  // 5 and 9
  // A fill or dissolve works on a picture of the whole text, still drawn.
  clock->material = Material::Create(Shader::Dissolve);
  clock->material->SetFloat(Material::kDissolveHeight, 0.5f);
  world.Step();
  const DrawCommand* dissolving = world.render().lastDrawList().Find(clock->gameObject());
  ASSERT_NE(dissolving, nullptr);
  EXPECT_TRUE(dissolving->vertices.empty());
  EXPECT_NE(dissolving->texture, cache.atlas().page(0));
  EXPECT_FLOAT_EQ(dissolving->dissolve, 0.5f);
}

TEST(GlyphAtlas, ACharacterTheFaceLacksShowsAsItsBoxAndIsSaidOnce) {
  TestWorld world;
  TextCache cache(BundledFonts());
  const std::string rice = "\xF0\x9F\x8D\x9A";  // U+1F35A, in neither subset font
  TextStyle style{.face = FontFace::Japanese, .pixelSize = 40};
  const TextLayout* alone = cache.Layout(style, "ご飯");
  ASSERT_NE(alone, nullptr);
  int without = alone->width;
  const TextLayout* with = cache.Layout(style, "ご" + rice + "飯");
  ASSERT_NE(with, nullptr);
  EXPECT_GT(with->width, without + 10) << "the missing character still takes its place";
  Comparison cmp = CompareWithPicture(cache, style, "ご" + rice + "飯");
  EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2);
  cache.Layout(style, rice + rice);
  cache.Layout({.face = FontFace::Japanese, .pixelSize = 20}, rice);
  int reports = 0;
  for (const auto& e : world.log()) reports += e.message.find("U+1F35A") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "Japanese font has no glyph for U+1F35A"));
}

TEST(GlyphAtlas, FullPagesClearTheLeastRecentlyUsedButNeverOneThisFrameDraws) {
  // Two pages of 128 × 128: about 30 glyphs of 40 pixels each.
  TextCache cache(BundledFonts(), GlyphAtlas::Options{.pageSize = 128, .maxPages = 2});
  const std::string han = "吃饭了开庭法官证人被告律师判决上诉宣誓沉默肚子米粒筷碗勺汤面包饺馒头糖醋鱼虾蟹粥";
  auto slice = [&](int from, int count) { return han.substr(static_cast<std::size_t>(from) * 3, count * 3); };
  TextStyle style{.face = FontFace::Chinese, .pixelSize = 40};
  // Frame after frame a text of new characters: the pages fill, then the oldest is cleared and
  // reused.
  std::vector<std::string> shown;
  for (int i = 0; i + 4 <= 40; i += 4) {
    shown.push_back(slice(i, 4));
    ASSERT_NE(cache.Layout(style, shown.back()), nullptr)
        << i << " pages " << cache.atlas().pageCount() << " evictions " << cache.atlas().evictions()
        << " glyphs " << cache.atlas().glyphCount();
    cache.EndFrame();
  }
  EXPECT_EQ(cache.atlas().pageCount(), 2u);
  EXPECT_GT(cache.atlas().evictions(), 0u);
  // Texts laid out before a clear are laid out again, right, when next drawn.
  for (const std::string& text : {shown.front(), shown[1], shown.back()}) {
    Comparison cmp = CompareWithPicture(cache, style, text);
    EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2) << text;
    cache.EndFrame();
  }

  // One frame asking for more glyphs than the pages hold: what it already drew stays right, and
  // the text that does not fit is left to its picture.
  cache.EndFrame();
  std::vector<std::string> frame;
  const TextLayout* last = nullptr;
  for (int i = 0; i + 4 <= 40 && (last = cache.Layout(style, slice(i, 4))) != nullptr; i += 4)
    frame.push_back(slice(i, 4));
  EXPECT_EQ(last, nullptr) << "forty glyphs fit on pages for thirty";
  ASSERT_GE(frame.size(), 3u);
  EXPECT_NE(cache.Get(style, slice(36, 4)), nullptr);
  for (const std::string& text : frame) {
    Comparison cmp = CompareWithPicture(cache, style, text);
    EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2) << text << " was overwritten while on screen";
  }
  // The text that found no room (laid out before its glyphs were cleared) is laid out whole once
  // there is room again, not kept half done.
  const std::string unplaced = slice(static_cast<int>(frame.size()) * 4, 4);
  cache.EndFrame();
  const TextLayout* again = cache.Layout(style, unplaced);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->quads.size(), 4u);
  Comparison cmp = CompareWithPicture(cache, style, unplaced);
  EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2);
}

TEST(GlyphAtlas, WarmingUpRendersTheGlyphsSoTheirTextsRenderNone) {
  TextCache cache(BundledFonts());
  std::vector<std::string> table = {"开饭啦！", "晕碳槽满了\n就得上法庭！", "AVATAR"};
  std::uint64_t warmed = cache.WarmUp(FontFace::Chinese, 36, table);
  EXPECT_EQ(warmed, cache.glyphRenders());
  EXPECT_EQ(warmed, 4u + 10u + 4u);  // 开饭啦！, 晕碳槽满了就得上法庭 (！ again), A V T R
  EXPECT_EQ(cache.WarmUp(FontFace::Chinese, 36, table), 0u);
  for (const std::string& text : table)
    ASSERT_NE(cache.Layout({.face = FontFace::Chinese, .pixelSize = 36}, text), nullptr);
  EXPECT_EQ(cache.glyphRenders(), warmed);
  // Another size or face is another set of glyphs.
  ASSERT_NE(cache.Layout({.face = FontFace::Japanese, .pixelSize = 36}, "开饭啦！"), nullptr);
  EXPECT_EQ(cache.glyphRenders(), warmed + 4u);

  // With glyph threads the frame renders none of them: they are asked ahead, and in once the
  // threads are done.
  TextCache threaded(BundledFonts(), GlyphAtlas::Options{.threads = 2});
  EXPECT_EQ(threaded.WarmUp(FontFace::Chinese, 36, table), warmed);
  EXPECT_EQ(threaded.WarmUp(FontFace::Chinese, 36, table), 0u) << "asked already";
  EXPECT_EQ(threaded.atlas().frameRenders(), 0u);
  EXPECT_EQ(threaded.atlas().waitingGlyphs(), 0u) << "no text waits for them";
  threaded.WaitForGlyphThreads();
  EXPECT_EQ(threaded.atlas().aheadGlyphs(), 0u);
  for (const std::string& text : table) {
    const TextLayout* layout = threaded.Layout({.face = FontFace::Chinese, .pixelSize = 36}, text);
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->waiting) << text;
  }
  EXPECT_EQ(threaded.glyphRenders(), warmed);
  EXPECT_EQ(threaded.atlas().frameRenders(), 0u);
}

TEST(GlyphAtlas, PagesKeepTheChangesRenderersHaveNotSentYet) {
  Texture page(16, 16, {}, "page");
  std::uint64_t start = page.revision();
  std::vector<std::uint8_t> block(4 * 3 * 4, 200);
  page.Write(2, 3, 4, 3, block.data());
  page.Write(14, 14, 4, 3, block.data());  // cut at the edge
  std::vector<Texture::Change> changes;
  ASSERT_TRUE(page.ChangesSince(start, changes));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ((std::vector<int>{changes[0].x, changes[0].y, changes[0].width, changes[0].height}),
            (std::vector<int>{2, 3, 4, 3}));
  EXPECT_EQ((std::vector<int>{changes[1].x, changes[1].y, changes[1].width, changes[1].height}),
            (std::vector<int>{14, 14, 2, 2}));
  EXPECT_EQ(page.AlphaAt(5, 5), 200);
  EXPECT_EQ(page.AlphaAt(6, 5), 0);
  ASSERT_TRUE(page.ChangesSince(page.revision(), changes));
  EXPECT_TRUE(changes.empty());
  // A renderer far behind the kept changes sends the whole picture.
  for (int i = 0; i < 2000; ++i) page.Write(0, 0, 1, 1, block.data());
  EXPECT_FALSE(page.ChangesSince(start, changes));
  EXPECT_TRUE(page.ChangesSince(page.revision() - 3, changes));
  EXPECT_EQ(changes.size(), 3u);
  // Alpha written alone keeps the colour; a clear of the top rows changes only those.
  page.Fill(255, 255, 255, 0);
  const std::uint8_t coverage[6] = {10, 20, 30, 40, 50, 60};
  page.WriteAlpha(1, 5, 3, 2, coverage);
  EXPECT_EQ(page.AlphaAt(3, 6), 60);
  EXPECT_EQ(page.rgba()[(6 * 16 + 3) * 4], 255);
  std::uint64_t written = page.revision();
  page.FillRows(0, 6, 255, 255, 255, 0);
  EXPECT_EQ(page.AlphaAt(3, 5), 0);
  EXPECT_EQ(page.AlphaAt(3, 6), 60) << "below the cleared rows";
  ASSERT_TRUE(page.ChangesSince(written, changes));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ((std::vector<int>{changes[0].x, changes[0].y, changes[0].width, changes[0].height}),
            (std::vector<int>{0, 0, 16, 6}));
}

TEST(GlyphAtlas, GlyphsWrittenSideBySideAreSentAsStripsThatHoldAllARendererLacks) {
  Texture page(1024, 64, {}, "page");
  std::vector<std::uint8_t> glyph(30 * 20, 90);
  auto rect = [](const Texture::Change& c) { return std::vector<int>{c.x, c.y, c.width, c.height}; };
  std::vector<Texture::Change> changes;
  // A shelf's glyphs, each its border apart from the one before, heights differing: one strip
  // until it spans the widest a strip may.
  const std::uint64_t start = page.revision();
  std::uint64_t third = 0;
  for (int i = 0; i < 12; ++i) {
    page.WriteAlpha(1 + i * 32, 1, 30, i % 2 == 0 ? 20 : 14, glyph.data());
    if (i == 2) third = page.revision();
  }
  ASSERT_TRUE(page.ChangesSince(start, changes));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(rect(changes[0]), (std::vector<int>{1, 1, 254, 20}));  // eight glyphs, 7 × 32 + 30
  EXPECT_EQ(rect(changes[1]), (std::vector<int>{257, 1, 126, 20}));
  // A renderer that had sent the first three glyphs gets the strip they are in again: nothing
  // written since is left out.
  ASSERT_TRUE(page.ChangesSince(third, changes));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(rect(changes[0]), (std::vector<int>{1, 1, 254, 20}));
  // A glyph on another shelf, or far along the same one, starts a change of its own.
  const std::uint64_t before = page.revision();
  page.WriteAlpha(1, 30, 30, 20, glyph.data());
  page.WriteAlpha(600, 1, 30, 20, glyph.data());
  ASSERT_TRUE(page.ChangesSince(before, changes));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(rect(changes[0]), (std::vector<int>{1, 30, 30, 20}));
  EXPECT_EQ(rect(changes[1]), (std::vector<int>{600, 1, 30, 20}));
}

TEST(GlyphAtlas, APageReusedForNewGlyphsLeavesNoOldInkAroundThem) {
  // Two pages of 128 × 128, reused again and again for glyphs never drawn before.
  TextCache cache(BundledFonts(), GlyphAtlas::Options{.pageSize = 128, .maxPages = 2});
  const std::string han = "吃饭了开庭法官证人被告律师判决上诉宣誓沉默肚子米粒筷碗勺汤面包饺馒头糖醋鱼虾蟹粥";
  std::vector<std::uint64_t> sent;  // each page's revision once it was first sent whole
  for (int i = 0; i < 24; ++i) {
    // Large glyphs and small ones in turn: the small land where large ones were inked.
    const TextStyle s{.face = FontFace::Chinese, .pixelSize = i % 2 == 0 ? 38 + i / 2 % 5 : 15 + i / 2 % 5};
    const std::string text = han.substr(static_cast<std::size_t>(i * 3 % 39) * 3, 9);
    const TextLayout* layout = cache.Layout(s, text);
    ASSERT_NE(layout, nullptr) << i;
    // The ring a scaled or filtered quad reads beyond its glyph is clear.
    int inkedRing = 0;
    for (const TextLayout::Quad& q : layout->quads) {
      const Texture& page = *cache.atlas().page(q.page);
      const int x0 = q.source.x - 1;
      const int y0 = q.source.y - 1;
      const int x1 = q.source.x + q.source.width;
      const int y1 = q.source.y + q.source.height;
      for (int x = x0; x <= x1; ++x) inkedRing += (page.AlphaAt(x, y0) != 0) + (page.AlphaAt(x, y1) != 0);
      for (int y = y0; y <= y1; ++y) inkedRing += (page.AlphaAt(x0, y) != 0) + (page.AlphaAt(x1, y) != 0);
    }
    EXPECT_EQ(inkedRing, 0) << text << " at " << s.pixelSize;
    Comparison cmp = CompareWithPicture(cache, s, text);
    EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2) << text;
    cache.EndFrame();
    while (sent.size() < cache.atlas().pageCount())
      sent.push_back(cache.atlas().page(sent.size())->revision());
  }
  EXPECT_GT(cache.atlas().evictions(), 4u);
  // Reusing a page writes only the glyphs put on it: what renderers send is the glyphs' strips,
  // never the whole page again.
  std::vector<Texture::Change> changes;
  for (std::size_t p = 0; p < sent.size(); ++p) {
    ASSERT_TRUE(cache.atlas().page(static_cast<int>(p))->ChangesSince(sent[p], changes));
    for (const Texture::Change& c : changes) EXPECT_LE(c.height, 44) << c.x << "," << c.y << " " << c.width;
  }
}

TEST(GlyphAtlas, GlyphThreadsShowANewTextOnceItsGlyphsAreInAndNoLaterThanItsFramesAllow) {
  TextCache cache(BundledFonts(), GlyphAtlas::Options{.threads = 2, .waitFrames = 3});
  const std::string text = "晕碳槽满了就得上法庭！";  // 11 different characters
  TextStyle style{.face = FontFace::Chinese, .pixelSize = 40};
  // The frame asking for new glyphs gets an empty layout: nothing drawn yet, nothing half drawn.
  const TextLayout* asked = cache.Layout(style, text);
  ASSERT_NE(asked, nullptr);
  EXPECT_TRUE(asked->waiting);
  EXPECT_TRUE(asked->quads.empty());
  EXPECT_EQ(cache.atlas().waitingGlyphs(), 11u);
  cache.EndFrame();
  EXPECT_TRUE(cache.waiting()) << "the next frame is to be drawn afresh";
  cache.WaitForGlyphThreads();
  const TextLayout* shown = cache.Layout(style, text);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->waiting);
  Comparison cmp = CompareWithPicture(cache, style, text);
  EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2);
  EXPECT_EQ(cache.glyphRenders(), 11u);
  cache.EndFrame();
  EXPECT_FALSE(cache.waiting());

  // Frames going on without the threads being waited for: by the third frame after it was asked
  // for, the text is there whatever the threads did (the frame draws what is still missing).
  TextStyle large{.face = FontFace::Chinese, .pixelSize = 64};
  for (int frame = 0; frame < 3; ++frame) {
    const TextLayout* layout = cache.Layout(large, text);
    ASSERT_NE(layout, nullptr);
    if (frame == 0) {
      EXPECT_TRUE(layout->waiting);
    }
    if (!layout->waiting) {
      EXPECT_EQ(layout->quads.size(), 11u) << frame;
    }
    cache.EndFrame();
  }
  const TextLayout* late = cache.Layout(large, text);
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(late->waiting);
  cmp = CompareWithPicture(cache, large, text);
  EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2);
  // What the threads draw after the frame drew it is dropped: each glyph is on a page once.
  cache.WaitForGlyphThreads();
  EXPECT_EQ(cache.glyphRenders(), 22u);
  EXPECT_EQ(cache.atlas().waitingGlyphs(), 0u);
}

// A long run of the tables' text at a size never drawn: more glyphs than one thread draws in
// the few frames a text may wait.
std::string LongTableText() {
  std::string text;
  for (const std::string& line : TableLines()) {
    text += line;
    if (text.size() > 6000) break;
  }
  return text;
}

TEST(GlyphAtlas, GlyphsTheFrameDrewItselfAreNotDrawnAgainByTheThreads) {
  TextCache cache(BundledFonts(), GlyphAtlas::Options{.threads = 1, .waitFrames = 1});
  const std::string text = LongTableText();
  TextStyle style{.face = FontFace::Chinese, .pixelSize = 72};
  std::set<char32_t> distinct;
  for (char32_t c : Characters(text)) distinct.insert(c);
  ASSERT_GT(distinct.size(), 300u);
  const TextLayout* asked = cache.Layout(style, text);
  ASSERT_NE(asked, nullptr);
  EXPECT_TRUE(asked->waiting);
  cache.EndFrame();
  // The next frame draws what is still missing itself, and takes those glyphs back from the
  // thread: each glyph is drawn once, bar the one the thread may be drawing at that moment.
  const TextLayout* shown = cache.Layout(style, text);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->waiting);
  cache.WaitForGlyphThreads();
  const GlyphAtlas& atlas = cache.atlas();
  EXPECT_GT(atlas.frameRenders(), 0u) << "the thread drew them all in one frame: the text is too short";
  EXPECT_LE(atlas.threadRenders() + atlas.frameRenders(), cache.glyphRenders() + 1u)
      << "thread " << atlas.threadRenders() << ", frame " << atlas.frameRenders();
  Comparison cmp = CompareWithPicture(cache, style, text.substr(0, 300));
  EXPECT_LT(cmp.wrong, cmp.ink / 100 + 2);
}

TEST(GlyphAtlas, AFrameHelpsTheThreadsOnlyForItsShareOfTime) {
  // The frame helps from the first frame after asking, for a microsecond: one glyph a frame.
  TextCache cache(BundledFonts(),
                  GlyphAtlas::Options{.threads = 1, .helpFrames = 1, .helpMicros = 1, .waitFrames = 1000});
  const std::string text = LongTableText();
  TextStyle style{.face = FontFace::Chinese, .pixelSize = 70};
  ASSERT_TRUE(cache.Layout(style, text)->waiting);
  cache.EndFrame();
  for (int frame = 1; frame <= 3; ++frame) {
    ASSERT_TRUE(cache.Layout(style, text)->waiting) << frame;
    EXPECT_LE(cache.atlas().frameRenders(), static_cast<std::uint64_t>(frame)) << frame;
    cache.EndFrame();
  }
  EXPECT_GT(cache.atlas().frameRenders(), 0u);
  // The text shows whole once the thread has drawn the rest.
  cache.WaitForGlyphThreads();
  const TextLayout* shown = cache.Layout(style, text);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->waiting);
  EXPECT_LE(cache.atlas().threadRenders() + cache.atlas().frameRenders(), cache.glyphRenders() + 1u);
}

TEST(GlyphAtlas, ALabelWaitingForItsGlyphsIsDrawnTheFrameTheyAreIn) {
  TestWorld world;
  Text* label = nullptr;
  Text* known = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    known = &UiChild(canvas, "known", {0.0f, 0.0f, 600.0f, 100.0f}).AddComponent<Text>();
    known->text = "开饭啦";
    known->fontSize = 40;
    label = &UiChild(canvas, "label", {0.0f, 200.0f, 600.0f, 100.0f}).AddComponent<Text>();
    label->fontSize = 40;
  });
  TextCache& cache = world.render().textCache();
  cache.SetGlyphThreads(1);
  world.Step();
  cache.WaitForGlyphThreads();
  world.Step();
  ASSERT_NE(world.render().lastDrawList().Find(known->gameObject()), nullptr);
  // A new text on the frame: the rest of the screen is drawn, the text isn't yet.
  label->text = "宣誓沉默";
  world.Step();
  EXPECT_EQ(world.render().lastDrawList().Find(label->gameObject()), nullptr);
  EXPECT_NE(world.render().lastDrawList().Find(known->gameObject()), nullptr);
  // Nothing else changes, yet the next frame is drawn afresh and shows it.
  cache.WaitForGlyphThreads();
  world.Step();
  const DrawCommand* drawn = world.render().lastDrawList().Find(label->gameObject());
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->indices.size(), 6u * 4u);
  EXPECT_EQ(drawn->text, "宣誓沉默");
}

TEST(GlyphAtlas, APageKeepingOnlyAlphaTakesTheSameWritesAsAWholePicture) {
  // The same writes, cut at every edge, to a white RGBA picture and to a coverage picture: the
  // same alpha everywhere, the coverage one white throughout and a quarter of the bytes.
  constexpr int kSize = 16;
  auto whole = std::make_shared<Texture>(kSize, kSize, std::vector<std::uint8_t>{}, "whole");
  whole->Fill(255, 255, 255, 0);
  auto coverage = Texture::Coverage(kSize, kSize, "coverage");
  EXPECT_TRUE(coverage->coverage());
  EXPECT_EQ(coverage->heldBytes(), 0u) << "clear: nothing kept before a write";
  std::vector<std::uint8_t> block(5 * 4 * 4);
  for (std::size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 7 * i : 30);
  std::vector<std::uint8_t> alpha(6 * 5);
  for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<std::uint8_t>(11 * i + 1);
  for (Texture* page : {whole.get(), coverage.get()}) {
    page->Write(-2, -1, 5, 4, block.data());       // cut at the top-left corner
    page->WriteAlpha(13, 12, 6, 5, alpha.data());  // cut at the bottom-right corner
    page->WriteAlpha(5, 5, 6, 5, alpha.data());
    page->WriteAlpha(-7, 3, 6, 5, alpha.data());  // wholly outside: nothing
    page->FillRows(8, 2, 255, 255, 255, 0);
  }
  std::vector<Texture::Change> a;
  std::vector<Texture::Change> b;
  ASSERT_TRUE(whole->ChangesSince(1, a));
  ASSERT_TRUE(coverage->ChangesSince(0, b));
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ((std::vector<int>{a[i].x, a[i].y, a[i].width, a[i].height}),
              (std::vector<int>{b[i].x, b[i].y, b[i].width, b[i].height}));
  }
  // Fewer bytes written than the whole picture has: only the blocks written are kept (cut to the
  // picture), and they make the same picture.
  EXPECT_GE(coverage->heldBytes(), static_cast<std::size_t>(3 * 3 + 3 * 4 + 6 * 5 + 2 * kSize));
  EXPECT_LT(coverage->heldBytes(), static_cast<std::size_t>(kSize * kSize));
  std::vector<std::uint8_t> composed(static_cast<std::size_t>(kSize * kSize * 4));
  coverage->CopyRgba(0, 0, kSize, kSize, composed.data());
  for (std::size_t i = 0; i < composed.size(); i += 4) {
    EXPECT_EQ(composed[i + 3], whole->rgba()[i + 3]) << i / 4;
    EXPECT_EQ(composed[i], 255) << i / 4;
  }
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) EXPECT_EQ(coverage->AlphaAt(x, y), whole->AlphaAt(x, y)) << x << "," << y;
  }
  EXPECT_EQ(coverage->heldBytes(), static_cast<std::size_t>(kSize * kSize))
      << "read pixel by pixel: made whole";
  EXPECT_EQ(coverage->AlphaAt(0, 0), 7 * 31) << "the block's second row, third pixel";
  EXPECT_EQ(coverage->AlphaAt(15, 15), 11 * 20 + 1);
  EXPECT_EQ(coverage->AlphaAt(6, 7), 11 * 13 + 1);
  EXPECT_EQ(coverage->AlphaAt(6, 8), 0) << "cleared rows";
  EXPECT_EQ(coverage->AlphaAt(1, 3), 0) << "the write wholly outside";
  // A block made RGBA: the whole picture's colours where it was written, white on the coverage.
  std::vector<std::uint8_t> fromWhole(4 * 3 * 4);
  std::vector<std::uint8_t> fromCoverage(4 * 3 * 4);
  whole->CopyRgba(0, 0, 4, 3, fromWhole.data());
  coverage->CopyRgba(0, 0, 4, 3, fromCoverage.data());
  EXPECT_EQ(fromWhole[0], 30);
  for (std::size_t i = 0; i < fromCoverage.size(); ++i) {
    EXPECT_EQ(fromCoverage[i], i % 4 == 3 ? fromWhole[i] : 255) << i;
  }
  // The whole RGBA picture is made when asked for and let go at the next write.
  const std::vector<std::uint8_t>& rgba = coverage->rgba();
  ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kSize * kSize * 4));
  EXPECT_EQ(rgba[(6 * kSize + 7) * 4 + 3], coverage->AlphaAt(7, 6));
  EXPECT_EQ(rgba[(6 * kSize + 7) * 4], 255);
  EXPECT_EQ(coverage->heldBytes(), static_cast<std::size_t>(kSize * kSize * 5));
  coverage->WriteAlpha(0, 15, 1, 1, alpha.data() + 3);
  EXPECT_EQ(coverage->heldBytes(), static_cast<std::size_t>(kSize * kSize));
  EXPECT_EQ(coverage->rgba()[(15 * kSize) * 4 + 3], alpha[3]);
}
