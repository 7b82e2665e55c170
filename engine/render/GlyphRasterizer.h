#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/FontLibrary.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_SizeRec_* FT_Size;

namespace engine {

// One character's coverage, cut to its ink, and where it sits.
struct GlyphBitmap {
  int width = 0;  // the ink's box, pixels; 0 when the character has no ink (a space)
  int height = 0;
  int left = 0;     // the ink's left edge from the pen
  int top = 0;      // the ink's top from the top of the line
  int advance = 0;  // how far the pen moves
  int minX = 0;     // the outline's box across, from the pen
  int maxX = 0;
  std::vector<std::uint8_t> coverage;  // width × height, rows top down
};

// Draws glyphs straight from the font files with FreeType, with the same outlines, hinting and
// rounding as SDL_ttf's own rendering (the pixels are the same), but without what SDL_ttf does
// around each call: shaping a one-character string, a picture of the whole line's height, a
// second load for the metrics and a copy to another pixel format. Each rasterizer has its own
// FreeType instance and faces, so one can work on each thread.
class GlyphRasterizer {
 public:
  explicit GlyphRasterizer(std::array<FontSource, 2> fonts);
  ~GlyphRasterizer();
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  // Renders `codepoint` of `face` at `pixelSize` into `out`; false when the font can't be read.
  // `ascent` is the line's ascent at that size (TTF_FontAscent), which places the ink.
  bool Render(FontFace face, int pixelSize, int ascent, char32_t codepoint, GlyphBitmap& out);

 private:
  FT_Size SizeOf(FontFace face, int pixelSize);

  std::array<FontSource, 2> fonts_;
  FT_Library library_ = nullptr;
  FT_Face faces_[2] = {nullptr, nullptr};
  bool failed_[2] = {false, false};
  std::map<std::pair<FontFace, int>, FT_Size> sizes_;
};

}  // namespace engine
