/*
 * Converts between UTF-8 bytes and code points: Next sizes the sequence at a byte position with
 * Length, decodes it and moves the position on, and Append writes a code point as one to four
 * bytes.
 */
#include "engine/render/Utf8.h"

namespace engine {

std::size_t Utf8::Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;
}

char32_t Utf8::Next(std::string_view text, std::size_t& at) {
  auto lead = static_cast<unsigned char>(text[at]);
  std::size_t n = Length(lead);
  // A stray continuation byte or a sequence cut off by the end of the text uses up one byte, so a
  // loop over the text still moves on.
  if (n == 1 || at + n > text.size()) {
    ++at;
    return lead < 0x80 ? lead : 0xfffd;
  }
  char32_t c = lead & (n == 2 ? 0x1f : n == 3 ? 0x0f : 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    auto b = static_cast<unsigned char>(text[at + k]);
    if ((b & 0xc0) != 0x80) {
      ++at;
      return 0xfffd;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
    c = (c << 6) | (b & 0x3f);
  }
  at += n;
  return c;
}

void Utf8::Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

}  // namespace engine
