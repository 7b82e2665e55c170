#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"

namespace engine {

// How the lines of a text line up with each other.
enum class TextAlign : std::uint8_t { Left, Center, Right };

// Everything that changes the pixels of a rendered text, apart from the string.
struct TextStyle {
  FontFace face = FontFace::Chinese;
  int pixelSize = 16;
  int wrapWidth = 0;  // pixels; 0: lines break only at "\n"
  TextAlign align = TextAlign::Left;
  float lineSpacing = 1.0f;
  constexpr bool operator==(const TextStyle&) const = default;
};

// Rendered strings, kept as pictures. SDL_ttf keeps only a few hundred glyphs, and CJK text
// uses far more, so drawing strings every frame would be slow: a string is rendered once per
// style and reused while it keeps being drawn. The picture is white with the glyphs in its
// alpha; the colour is applied when drawing, so a colour change or a fade renders nothing.
class TextCache {
 public:
  explicit TextCache(FontSettings fonts);

  // The picture of `text`, rendered now if it isn't cached. Null for an empty string or a
  // missing font.
  std::shared_ptr<const Texture> Get(const TextStyle& style, std::string_view text);

  // Strings rendered, and requests answered from the cache, since start.
  std::uint64_t renders() const { return renders_; }
  std::uint64_t hits() const { return hits_; }
  std::size_t size() const { return size_; }

  // Called once per frame: forgets pictures that haven't been asked for in a while.
  void EndFrame();
  void SetFonts(FontSettings fonts);
  // Bumped by SetFonts: text laid out with an older one may look different now.
  std::uint64_t fontsVersion() const { return fontsVersion_; }
  const FontSettings& fonts() const { return library_->settings(); }
  // The lines `text` breaks into at `style` (what Get renders), for layout and tests.
  std::vector<std::string> BreakLines(const TextStyle& style, std::string_view text);

 private:
  struct Entry {
    TextStyle style;
    std::string text;
    std::shared_ptr<const Texture> picture;
    std::uint64_t lastUsed = 0;
  };
  std::shared_ptr<const Texture> Render(const TextStyle& style, std::string_view text);

  std::unique_ptr<FontLibrary> library_;
  std::unordered_map<std::uint64_t, std::vector<Entry>> entries_;  // by hash of style and text
  std::size_t size_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t renders_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t fontsVersion_ = 0;
};

}  // namespace engine
