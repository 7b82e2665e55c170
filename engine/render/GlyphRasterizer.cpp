#include "engine/render/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>

namespace engine {
namespace {

// FreeType's 26.6 fixed point to whole pixels, as SDL_ttf rounds.
int Floor26(FT_Pos x) { return static_cast<int>(x >> 6); }
int Ceil26(FT_Pos x) { return static_cast<int>((x + 63) >> 6); }

// SDL_ttf opens fonts at a size set from so many points at 72 dpi: a point is a pixel.
constexpr FT_UInt kDpi = 72;
// Sizes kept open per face; a handful is normal, this many means sizes animate.
constexpr std::size_t kMaxSizes = 32;

}  // namespace

GlyphRasterizer::GlyphRasterizer(std::array<FontSource, 2> fonts) : fonts_(std::move(fonts)) {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

GlyphRasterizer::~GlyphRasterizer() {
  // Sizes go with their faces, faces with the library.
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

FT_Size GlyphRasterizer::SizeOf(FontFace face, int pixelSize) {
  auto key = std::make_pair(face, pixelSize);
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  const int f = face == FontFace::Chinese ? 0 : 1;
  if (library_ == nullptr || failed_[f] || pixelSize <= 0) return nullptr;
  if (faces_[f] == nullptr) {
    const FontSource& source = fonts_[static_cast<std::size_t>(f)];
    // Every thread's face reads the one mapping of the file, which outlives it (FontSource
    // shares it).
    if (source.file == nullptr ||
        FT_New_Memory_Face(library_, source.file->data(), static_cast<FT_Long>(source.file->size()),
                           source.index, &faces_[f]) != 0) {
      faces_[f] = nullptr;
      failed_[f] = true;  // FontLibrary says why, once
      return nullptr;
    }
  }
  if (sizes_.size() >= kMaxSizes) {
    for (auto& [k, size] : sizes_) FT_Done_Size(size);
    sizes_.clear();
  }
  FT_Size size = nullptr;
  if (FT_New_Size(faces_[f], &size) != 0) return nullptr;
  FT_Activate_Size(size);
  if (FT_Set_Char_Size(faces_[f], 0, static_cast<FT_F26Dot6>(pixelSize) * 64, kDpi, kDpi) != 0) {
    FT_Done_Size(size);
    return nullptr;
  }
  sizes_[key] = size;
  return size;
}

bool GlyphRasterizer::Render(FontFace face, int pixelSize, int ascent, char32_t codepoint, GlyphBitmap& out) {
  out.width = out.height = 0;
  out.coverage.clear();
  FT_Size size = SizeOf(face, pixelSize);
  if (size == nullptr) return false;
  FT_Face ft = faces_[face == FontFace::Chinese ? 0 : 1];
  FT_Activate_Size(size);
  out.left = out.top = out.advance = out.minX = out.maxX = 0;
  // SDL_ttf's loading (default hinting) and rendering (256 greys): the same pixels. A character
  // the face lacks draws the face's glyph 0, its empty box, as SDL_ttf does.
  if (FT_Load_Glyph(ft, FT_Get_Char_Index(ft, codepoint), FT_LOAD_DEFAULT) != 0) return true;
  FT_GlyphSlot slot = ft->glyph;
  const FT_Glyph_Metrics& m = slot->metrics;
  out.minX = Floor26(m.horiBearingX);
  out.maxX = Ceil26(m.horiBearingX + m.width);
  out.advance = Ceil26(m.horiAdvance);
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours == 0) return true;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return true;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return true;
  auto at = [&bitmap](int x, int y) {
    return bitmap.buffer[static_cast<std::ptrdiff_t>(y) * bitmap.pitch + x];
  };
  // The ink's box: FreeType's bitmap can carry empty rows and columns at its edges.
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);
  int x0 = w;
  int y0 = h;
  int x1 = -1;
  int y1 = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (at(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < x0) return true;
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  out.left = slot->bitmap_left + x0;
  out.top = ascent - slot->bitmap_top + y0;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* row = &bitmap.buffer[static_cast<std::ptrdiff_t>(y0 + y) * bitmap.pitch + x0];
    std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
  }
  return true;
}

}  // namespace engine
