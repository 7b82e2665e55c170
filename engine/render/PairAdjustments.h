#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/render/FontLibrary.h"

typedef struct hb_font_t hb_font_t;
typedef struct hb_buffer_t hb_buffer_t;

namespace engine {

// Which pairs of characters a face sets other than side by side (kerning, ligatures, spacing of
// punctuation), read from the face's layout tables in its own units, so at no pixel size at all:
// a pair it leaves alone needs no measuring at any size. Most pairs of CJK text are left alone.
class PairAdjustments {
 public:
  explicit PairAdjustments(std::array<FontSource, 2> fonts);
  ~PairAdjustments();
  PairAdjustments(const PairAdjustments&) = delete;
  PairAdjustments& operator=(const PairAdjustments&) = delete;

  // True when the face shapes `first` followed by `second` differently from the two alone, or
  // when it can't tell (the font can't be read).
  bool Adjusted(FontFace face, char32_t first, char32_t second);

 private:
  hb_font_t* FontOf(FontFace face);

  std::array<FontSource, 2> fonts_;
  hb_font_t* hb_[2] = {nullptr, nullptr};
  hb_buffer_t* buffer_ = nullptr;
  std::unordered_map<std::uint64_t, bool> known_;  // by face and pair
};

}  // namespace engine
