/*
 * Tells whether a font sets two characters differently together than apart, by shaping the pair
 * with HarfBuzz and comparing the outcome with each character's own glyph and advance. Adjusted
 * looks in its table of answers first, and only for a new pair asks FontOf, which opens a face on
 * first use and keeps it. One buffer serves every shaping, so calls must not overlap.
 */
#include "engine/render/PairAdjustments.h"

#include <hb-ot.h>
#include <hb.h>

namespace engine {

PairAdjustments::PairAdjustments(std::array<FontSource, 2> fonts)
    : fonts_(std::move(fonts)), buffer_(hb_buffer_create()) {}

PairAdjustments::~PairAdjustments() {
  for (hb_font_t* font : hb_) {
    if (font != nullptr) hb_font_destroy(font);
  }
  hb_buffer_destroy(buffer_);
}

hb_font_t* PairAdjustments::FontOf(FontFace face) {
  const int f = face == FontFace::Chinese ? 0 : 1;
  if (hb_[f] != nullptr) return hb_[f];
  const FontSource& source = fonts_[static_cast<std::size_t>(f)];
  if (source.file == nullptr) return nullptr;
  // The mapping outlives this: FontSource shares it.
  hb_blob_t* blob =
      hb_blob_create(reinterpret_cast<const char*>(source.file->data()),
                     static_cast<unsigned>(source.file->size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(source.index));
  // HarfBuzz counts references: the face holds the blob and the font holds the face. Dropping ours
  // leaves the font as sole owner, so the destructor frees just that.
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(hbFace);  // the face's own units, its own tables
  hb_face_destroy(hbFace);
  hb_[f] = font;
  return font;
}

bool PairAdjustments::Adjusted(FontFace face, char32_t first, char32_t second) {
  // Each character gets 21 bits, enough for 0x10FFFF, with the face above them. Order counts: "AV"
  // and "VA" are separate entries.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 42) |
                            ((static_cast<std::uint64_t>(first) & 0x1fffff) << 21) |
                            (static_cast<std::uint64_t>(second) & 0x1fffff);
  if (auto it = known_.find(key); it != known_.end()) return it->second;
  hb_font_t* font = FontOf(face);
  bool adjusted = true;
  if (font != nullptr) {
    hb_buffer_clear_contents(buffer_);
    const hb_codepoint_t pair[2] = {first, second};
    hb_buffer_add_codepoints(buffer_, pair, 2, 0, 2);
    // As SDL_ttf shapes its strings: left to right, no script or language given.
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, HB_SCRIPT_UNKNOWN);
    hb_shape(font, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, nullptr);
    // Another count than two, such as one glyph for a ligature, settles it. Otherwise glyph i can
    // be held against character i. Kerning shows as a changed advance even when both glyphs stay
    // the same.
    adjusted = count != 2;
    for (unsigned i = 0; i < count && !adjusted; ++i) {
      hb_codepoint_t alone = 0;
      hb_font_get_nominal_glyph(font, pair[i], &alone);
      adjusted = info[i].codepoint != alone || pos[i].x_offset != 0 || pos[i].y_offset != 0 ||
                 pos[i].x_advance != hb_font_get_glyph_h_advance(font, alone);
    }
  }
  known_.emplace(key, adjusted);
  return adjusted;
}

}  // namespace engine
