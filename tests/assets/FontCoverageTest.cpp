/*
 * Checks that two subset CJK fonts hold a glyph for the characters used in the CSV tables.
 * CodePoints turns each table's raw bytes into a set of code points, the test merges these sets,
 * then looks up each entry in both fonts. SDL_ttf must be initialised before a font opens, and
 * fonts closed before it quits.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD so it fails loudly.
std::set<char32_t> CodePoints(const std::string& s) {
  std::set<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is malformed too; the + 1 exempts a final ASCII
    // byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.insert(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: for E4 B8 AD the mask 0x3F >> 2 leaves 4, and the loop
    // builds U+4E2D.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.insert(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

TEST(FontCoverage, BothFacesDrawEveryCharacterOfTheDataTables) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const std::string root = CARBCOURT_SOURCE_DIR;
  std::set<char32_t> needed;
  for (const auto& entry : std::filesystem::directory_iterator(root + "/data")) {
    if (entry.path().extension() != ".csv") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (char32_t cp : CodePoints(text.str())) {
      if (cp >= 0x20 && cp != 0x7F) needed.insert(cp);  // line ends and controls are never drawn
    }
  }
  // Without this floor, empty or unreadable tables would let both faces pass with nothing looked
  // up.
  ASSERT_GT(needed.size(), 100u);
  for (const char* face : {"NotoSansCJKsc-subset.otf", "NotoSansCJKjp-subset.otf"}) {
    TTF_Font* font = TTF_OpenFont((root + "/assets/fonts/" + face).c_str(), 24);
    ASSERT_NE(font, nullptr) << face << ": " << TTF_GetError();
    std::string missing;
    for (char32_t cp : needed) {
      if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) == 0)
        missing += "U+" + std::to_string(cp) + " ";
    }
    EXPECT_TRUE(missing.empty()) << face << " lacks " << missing << "(run tools/subset_fonts.py)";
    TTF_CloseFont(font);
  }
  TTF_Quit();
}
