/*
 * Checks the font library against SDL_ttf and the operating system rather than against its own
 * reports alone. Pictures drawn through the library are compared with pictures from fonts SDL_ttf
 * opens by name, and the process's memory maps show whether readers share one mapping. The text
 * cache tests step frames by hand and follow three counters: font bytes in memory, glyphs drawn
 * and running threads. Glyphs drawn on threads arrive late, so those tests let the threads finish
 * before relying on totals. The last test writes damaged font files and checks the one error each
 * leaves in the log.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphRasterizer.h"
#include "engine/render/TextCache.h"
#include "support/BundledFonts.h"
#include "support/TempFolder.h"

using namespace engine;
using testing_support::BundledFonts;
using testing_support::TempFolder;

namespace {

// The lines of /proc/self/maps that map `file`.
std::vector<std::string> MappingsOf(const std::string& file) {
  // The maps file lists resolved absolute paths, so a relative path or one through a symbolic link
  // would match nothing without this.
  const std::string path = std::filesystem::canonical(file).string();
  std::ifstream maps("/proc/self/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    // The path ends a maps line, after the address range and other columns, so the end of the line
    // is compared. The length test also keeps the subtraction from wrapping round on lines shorter
    // than the path.
    if (line.size() > path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0)
      found.push_back(line);
  }
  return found;
}

// Whether `at` lies inside the address range of one of these maps lines.
bool Inside(const std::vector<std::string>& mappings, const void* at) {
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  for (const std::string& line : mappings) {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    char dash = 0;
    std::istringstream range(line);
    // For a line starting "7f10a000-7f10c000 r--p", the first number stops at the dash, `dash`
    // takes it and the second number stops at the space. The end address is exclusive, so 7f10c000
    // itself is outside.
    range >> std::hex >> from >> dash >> to;
    if (address >= from && address < to) return true;
  }
  return false;
}

// The alpha of every pixel of `text` drawn by SDL_ttf with `font`, row by row, and its size.
std::vector<std::uint8_t> Drawn(TTF_Font* font, const std::string& text, int* width) {
  std::vector<std::uint8_t> alpha;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
  // In RGBA32 the alpha is byte 3 of each pixel on every platform, which the loop below relies on.
  // If rendering or converting fails, the result is an empty list and a width of 0.
  SDL_Surface* picture =
      rendered == nullptr ? nullptr : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  *width = picture == nullptr ? 0 : picture->w;
  // Rows are stepped by `pitch`, not by width times 4, because a surface may pad its rows.
  for (int y = 0; picture != nullptr && y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x)
      alpha.push_back(static_cast<const std::uint8_t*>(picture->pixels)[y * picture->pitch + x * 4 + 3]);
  }
  if (picture != nullptr) SDL_FreeSurface(picture);
  return alpha;
}

// Writes at most the first `bytes` bytes of `from`. The count written is what was really read, so
// a source shorter than that gives a shorter copy, and 0 gives an empty file.
void CopyPrefix(const std::string& from, const std::filesystem::path& to, std::size_t bytes) {
  std::ifstream in(from, std::ios::binary);
  std::vector<char> data(bytes);
  in.read(data.data(), static_cast<std::streamsize>(bytes));
  std::ofstream(to, std::ios::binary).write(data.data(), in.gcount());
}

}  // namespace

TEST(FontLibrary, EachFaceReadsTheFileItselfMappedOnceForEveryReader) {
  // Sizes opened with SDL_ttf, glyphs drawn on two threads and on the frame's, pairs measured:
  // all read one mapping of each file, no copy of it.
  FontSettings settings = BundledFonts();
  ASSERT_FALSE(settings.chinese.path.empty());
  ASSERT_FALSE(settings.japanese.path.empty());
  FontLibrary fonts(settings);
  GlyphAtlas atlas(GlyphAtlas::Options{.threads = 2});
  atlas.SetFonts(&fonts);
  const char32_t text[] = {U'开', U'饭', U'啦', U'A', U'V'};
  for (FontFace face : {FontFace::Chinese, FontFace::Japanese}) {
    // Two faces, two sizes and five characters make the 20 glyphs expected below; the glyphs drawn
    // on this thread come on top.
    for (int size : {24, 40}) {
      TTF_Font* font = fonts.Get(face, size);
      ASSERT_NE(font, nullptr);
      bool waiting = false;
      for (char32_t c : text) atlas.Get(font, face, size, c, &waiting);
      EXPECT_TRUE(waiting) << "asked of the threads";
      // Without a `waiting` flag to report through, the glyph can't be put off. The size, 25 or
      // 41, is one the threads were not asked for.
      atlas.Get(font, face, size + 1, U'碳');  // on this thread
      atlas.Kerning(font, face, size, U'A', U'V');
    }
  }
  // The counts below are settled only once the threads have handed in their glyphs.
  atlas.WaitForThreads();
  EXPECT_EQ(atlas.waitingGlyphs(), 0u);
  EXPECT_GE(atlas.glyphCount(), 20u);
  for (FontFace face : {FontFace::Chinese, FontFace::Japanese}) {
    const FontFile& file = face == FontFace::Chinese ? settings.chinese : settings.japanese;
    const std::vector<std::string> mappings = MappingsOf(file.path);
    // A second mapping of the file would add a line here, even if both showed the same bytes.
    EXPECT_EQ(mappings.size(), 1u) << file.path;
    FontSource source = fonts.Source(face);
    ASSERT_NE(source.file, nullptr);
    EXPECT_EQ(source.file->size(), std::filesystem::file_size(file.path));
    // A copy on the heap would have the right size too; only the address tells it from the mapped
    // file.
    EXPECT_TRUE(Inside(mappings, source.file->data())) << "the bytes the faces read are the file's pages";
    EXPECT_EQ(fonts.Source(face).file, source.file);
  }
}

TEST(FontLibrary, AFaceDrawsAtEverySizeAsItsFileOpenedByNameAtThatSize) {
  // The face's one font, mapped and set from size to size and back, against SDL_ttf opening
  // the file itself afresh at each size: the same pixels and the same metrics.
  FontSettings settings = BundledFonts();
  FontLibrary fonts(settings);
  struct Case {
    FontFace face;
    const char* text;
  };
  for (const Case& c : {Case{FontFace::Chinese, "晕碳槽满了就得上法庭！AVATAR 12:34"},
                        Case{FontFace::Japanese, "糖質オーバーで寝落ち…「直」"}}) {
    const FontFile& file = c.face == FontFace::Chinese ? settings.chinese : settings.japanese;
    // The sizes go up, down and back to ones used before, so anything left over from an earlier
    // size would show as a difference.
    for (int size : {13, 40, 24, 13, 40}) {
      TTF_Font* byName = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
      ASSERT_NE(byName, nullptr) << TTF_GetError();
      TTF_Font* font = fonts.Get(c.face, size);
      ASSERT_NE(font, nullptr);
      int expectedWidth = 0;
      int drawnWidth = 0;
      const std::vector<std::uint8_t> expected = Drawn(byName, c.text, &expectedWidth);
      const std::vector<std::uint8_t> drawn = Drawn(font, c.text, &drawnWidth);
      // Index 0 holds the measure of the font opened by name, index 1 that of the library's font.
      int w[2] = {0, 0};
      int h[2] = {0, 0};
      TTF_SizeUTF8(byName, c.text, &w[0], &h[0]);
      TTF_SizeUTF8(font, c.text, &w[1], &h[1]);
      EXPECT_EQ((std::vector<int>{TTF_FontAscent(font), TTF_FontLineSkip(font), w[1], h[1]}),
                (std::vector<int>{TTF_FontAscent(byName), TTF_FontLineSkip(byName), w[0], h[0]}))
          << c.text << " at " << size;
      TTF_CloseFont(byName);
      // Two failed drawings would both be empty and compare equal, so the reference must have
      // pixels.
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(drawnWidth, expectedWidth) << c.text << " at " << size;
      // Compared as one truth value, so that a failure doesn't print every pixel of both pictures.
      EXPECT_TRUE(drawn == expected) << c.text << " at " << size;
    }
  }
}

TEST(FontLibrary, FacesWhosePagesWereLetGoDrawAsTheirFilesOpenedByName) {
  // SDL_ttf and the rasterizers read the mapping again after its pages were let go, at sizes
  // and characters they never drew and at one they did: the same pixels as a fresh font.
  FontSettings settings = BundledFonts();
  FontLibrary fonts(settings);
  // The rasterizer takes its sources before the pages are let go and keeps them, so its second
  // drawing goes through the same mapping.
  GlyphRasterizer rasterizer({fonts.Source(FontFace::Chinese), fonts.Source(FontFace::Japanese)});
  GlyphBitmap before;
  ASSERT_TRUE(rasterizer.Render(FontFace::Chinese, 40, 0, U'饭', before));
  int width = 0;
  ASSERT_FALSE(Drawn(fonts.Get(FontFace::Japanese, 40), "開始", &width).empty());
  // Shows that drawing did bring pages in; without it the zero after the release would prove
  // nothing.
  EXPECT_GT(fonts.ResidentFileBytes(), 0u);
  fonts.ReleaseFilePages();
  EXPECT_EQ(fonts.ResidentFileBytes(), 0u);

  GlyphBitmap after;
  ASSERT_TRUE(rasterizer.Render(FontFace::Chinese, 40, 0, U'饭', after));
  EXPECT_EQ(after.coverage, before.coverage);
  EXPECT_GT(fonts.ResidentFileBytes(), 0u) << "read in again";
  for (FontFace face : {FontFace::Chinese, FontFace::Japanese}) {
    const FontFile& file = face == FontFace::Chinese ? settings.chinese : settings.japanese;
    for (int size : {40, 19}) {
      // Released again before each size, so every comparison starts with none of the file's pages
      // held over from the one before.
      fonts.ReleaseFilePages();
      TTF_Font* byName = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
      ASSERT_NE(byName, nullptr) << TTF_GetError();
      int expectedWidth = 0;
      int drawnWidth = 0;
      const std::vector<std::uint8_t> expected = Drawn(byName, "碳水法庭", &expectedWidth);
      const std::vector<std::uint8_t> drawn = Drawn(fonts.Get(face, size), "碳水法庭", &drawnWidth);
      TTF_CloseFont(byName);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(drawnWidth, expectedWidth) << size;
      EXPECT_TRUE(drawn == expected) << size;
    }
  }
}

TEST(FontLibrary, TheFilesPagesAreLetGoOnceNoGlyphHasBeenDrawnForAWhile) {
  TextCache cache(BundledFonts(), GlyphAtlas::Options{.threads = 1});
  const TextStyle style{.face = FontFace::Chinese, .pixelSize = 40};
  // Frames in which no text is laid out.
  auto rest = [&cache](std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) cache.EveryFrame();
  };
  const TextLayout* asked = cache.Layout(style, "开饭啦");
  ASSERT_NE(asked, nullptr);
  ASSERT_TRUE(asked->waiting);
  rest(3 * TextCache::kFontRestFrames);
  EXPECT_GT(cache.fontFileBytes(), 0u) << "frames waiting for glyphs are no rest";

  // Laying the text out again after the wait puts the finished glyphs to use, and the rest is
  // counted from that frame.
  cache.WaitForGlyphThreads();
  ASSERT_FALSE(cache.Layout(style, "开饭啦")->waiting);
  cache.EveryFrame();  // the frame that drew them
  // The limit is exact: after the frame that drew the glyphs, kFontRestFrames - 1 idle frames keep
  // the pages and the next one lets them go.
  rest(TextCache::kFontRestFrames - 1);
  EXPECT_GT(cache.fontFileBytes(), 0u);
  EXPECT_TRUE(cache.atlas().threadsRunning());
  rest(1);
  EXPECT_EQ(cache.fontFileBytes(), 0u);
  EXPECT_FALSE(cache.atlas().threadsRunning()) << "the glyph threads end with their FreeType faces";
  EXPECT_EQ(cache.atlas().threadRenders(), 3u);

  // A text of glyphs on the pages draws none; a new character reads the file again, and its
  // pages are let go after the same rest.
  EXPECT_EQ(cache.Layout(style, "啦开饭")->quads.size(), 3u);
  rest(2 * TextCache::kFontRestFrames);
  EXPECT_EQ(cache.fontFileBytes(), 0u);
  // 开 is already on a page, so only 庭 is asked for, and the threads' total goes from 3 to 4.
  EXPECT_TRUE(cache.Layout(style, "开庭")->waiting) << "the threads start again";
  cache.WaitForGlyphThreads();
  EXPECT_EQ(cache.Layout(style, "开庭")->quads.size(), 2u);
  EXPECT_EQ(cache.atlas().threadRenders(), 4u);
  EXPECT_GT(cache.fontFileBytes(), 0u);
  // One frame for the drawing and then the full rest, the same count as stepped through above.
  rest(1 + TextCache::kFontRestFrames);
  EXPECT_EQ(cache.fontFileBytes(), 0u);
  // Pictures of whole texts read the fonts too.
  ASSERT_NE(cache.Get(style, "法庭"), nullptr);
  EXPECT_GT(cache.fontFileBytes(), 0u);
  rest(1 + TextCache::kFontRestFrames);
  EXPECT_EQ(cache.fontFileBytes(), 0u);
}

TEST(FontLibrary, AWarmUpDrawnWhileNoTextIsLaidOutStillComesToRest) {
  // The loading screen's warm-up ends while the menu shows and lays nothing out afresh.
  TextCache cache(BundledFonts(), GlyphAtlas::Options{.threads = 1});
  // The texts have 3 and 10 characters with none in common, hence 13 glyphs.
  ASSERT_EQ(cache.WarmUp(FontFace::Chinese, 30, {"开饭啦", "晕碳槽满了就得上法庭"}), 13u);
  // Only EveryFrame runs here, so it alone has to bring the finished glyphs in. The bound ends the
  // test with a failure, not a hang, if they never come.
  for (int i = 0; i < 100'000 && cache.atlas().aheadGlyphs() > 0; ++i) {
    cache.EveryFrame();
    std::this_thread::yield();
  }
  EXPECT_EQ(cache.atlas().aheadGlyphs(), 0u);
  EXPECT_EQ(cache.glyphRenders(), 13u) << "on the pages";
  // Runs kFontRestFrames + 1 times, since the last glyphs may have come in on the frame just
  // before.
  for (std::uint64_t i = 0; i <= TextCache::kFontRestFrames; ++i) cache.EveryFrame();
  EXPECT_EQ(cache.fontFileBytes(), 0u);
  EXPECT_FALSE(cache.atlas().threadsRunning());
  const TextLayout* layout = cache.Layout(TextStyle{.face = FontFace::Chinese, .pixelSize = 30}, "法庭开饭");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->quads.size(), 4u) << "drawn from the pages, nothing waited for";
  EXPECT_EQ(cache.glyphRenders(), 13u);
}

TEST(FontLibrary, AClocksDigitsAreDrawnWithItsFirstSoItNeverWaitsNorReadsTheFontsAgain) {
  TextCache cache(BundledFonts(), GlyphAtlas::Options{.threads = 1});
  const TextStyle style{.face = FontFace::Chinese, .pixelSize = 37};
  ASSERT_TRUE(cache.Layout(style, "0:59")->waiting);
  cache.WaitForGlyphThreads();
  ASSERT_FALSE(cache.Layout(style, "0:59")->waiting);
  // "0:59" shows only four characters, yet all eleven are drawn. Otherwise the next text, "0:58",
  // would have to wait for its 8.
  EXPECT_EQ(cache.glyphRenders(), 11u) << "the ten digits and the colon";
  for (int i = 0; i < 2 * static_cast<int>(TextCache::kFontRestFrames); ++i) cache.EveryFrame();
  ASSERT_EQ(cache.fontFileBytes(), 0u);
  for (int seconds = 58; seconds >= 0; --seconds) {
    // Tens and units are written apart to keep the leading zero: 7 seconds gives "0:07".
    const std::string clock = "0:" + std::to_string(seconds / 10) + std::to_string(seconds % 10);
    const TextLayout* layout = cache.Layout(style, clock);
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->waiting) << clock;
    cache.EveryFrame();
  }
  EXPECT_EQ(cache.glyphRenders(), 11u);
  EXPECT_FALSE(cache.atlas().threadsRunning());
  // Other sizes and letters draw only what they show.
  cache.Layout(TextStyle{.face = FontFace::Chinese, .pixelSize = 20}, "AB");
  cache.WaitForGlyphThreads();
  // The 11 from the clock plus A and B: this text brings no digits with it.
  EXPECT_EQ(cache.glyphRenders(), 13u);
}

TEST(FontLibrary, AFontFileThatCannotBeUsedIsNamedWithWhatIsWrongOnce) {
  TempFolder folder;
  const std::string whole = BundledFonts().chinese.path;
  const std::size_t size = std::filesystem::file_size(whole);
  CopyPrefix(whole, folder / "empty.otf", 0);
  CopyPrefix(whole, folder / "header.otf", 40);
  CopyPrefix(whole, folder / "half.otf", size / 2);
  // Cuts off the last hundredth: a file of 1,000,000 bytes would keep 990,000.
  CopyPrefix(whole, folder / "nearly.otf", size - size / 100);  // FreeType alone would open this
  testing_support::WriteFileText(folder / "text.otf", "not a font at all, but long enough to look at");
  std::filesystem::create_directory(folder / "folder.otf");
  struct Case {
    std::string file;
    std::string says;
  };
  const std::vector<Case> cases = {
      {(folder / "missing.otf").string(), "could not be read (No such file or directory)"},
      {(folder / "folder.otf").string(), "could not be read (not a file)"},
      {(folder / "empty.otf").string(), "could not be read (the file is empty)"},
      {(folder / "header.otf").string(), "could not be read (it ends inside its table directory)"},
      {(folder / "half.otf").string(), "could not be read (it is cut short: its '"},
      {(folder / "nearly.otf").string(), "-byte file)"},
      {(folder / "text.otf").string(), "could not be opened ("},
  };
  // Each case has its own log and library, so the single entry counted below belongs to this file
  // alone.
  for (const Case& c : cases) {
    LogCapture log;
    FontSettings settings;
    settings.chinese = {c.file, 0};
    FontLibrary fonts(settings);
    EXPECT_EQ(fonts.Get(FontFace::Chinese, 40), nullptr) << c.file;
    // A second request at another size must fail as well but add no second message.
    EXPECT_EQ(fonts.Get(FontFace::Chinese, 24), nullptr) << c.file;
    // Counted before the sources are asked for below, so anything logged by those calls has no
    // part in it.
    ASSERT_EQ(log.entries().size(), 1u) << c.file;
    const std::string& said = log.entries()[0].message;
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_NE(said.find("No font for Chinese text: '" + c.file + "' "), std::string::npos) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("put NotoSansCJKsc-subset.otf into assets/fonts/"), std::string::npos) << said;
    // The glyph threads' readers get no file either, and draw nothing rather than fail.
    if (c.says.rfind("could not be read", 0) == 0 || c.says == "-byte file)") {
      // Left out for text.otf, whose message says it could not be opened, not that it could not be
      // read.
      EXPECT_EQ(fonts.Source(FontFace::Chinese).file, nullptr) << c.file;
    }
    GlyphRasterizer rasterizer({fonts.Source(FontFace::Chinese), fonts.Source(FontFace::Japanese)});
    GlyphBitmap bitmap;
    EXPECT_FALSE(rasterizer.Render(FontFace::Chinese, 40, 36, U'碳', bitmap)) << c.file;
    EXPECT_EQ(bitmap.width, 0);
  }
}
