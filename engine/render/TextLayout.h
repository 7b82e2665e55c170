#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ShelfPacker.h"

namespace engine {

class GlyphAtlas;

// Where a text's glyphs go: quads cut from the glyph pages, in the pixels of the text's box
// (x right, y down from its top-left), the lines broken and aligned as a whole picture of the
// text would be.
class TextLayout {
 public:
  struct Quad {
    int page = 0;
    int x = 0;  // the ink's top-left in the text's box
    int y = 0;
    PackedRect source;  // the ink on the page
  };

  int width = 0;  // the text's box, pixels
  int height = 0;
  std::vector<Quad> quads;  // ordered by page
  std::vector<int> pages;   // the pages drawn from, ascending
  std::uint64_t epoch = 0;  // of the atlas when the quads were cut
  // Set on the empty layout of a text whose glyphs are still being drawn on the glyph threads.
  bool waiting = false;

  // Appends the text as glyph quads: one command per page it draws from, each a copy of
  // `prototype` (whose toScreen maps the text's box to the screen) with the page as texture.
  // Only the first command carries the prototype's string.
  void Emit(const GlyphAtlas& atlas, const DrawCommand& prototype, DrawList& list) const;
};

}  // namespace engine
