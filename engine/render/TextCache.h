#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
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

// Texts laid out for drawing. Glyphs are rendered once per face and size into the glyph atlas
// and a text is drawn as quads cut from its pages (Layout), so a text that changes every frame
// renders no glyph it has drawn before and every label can share one batch. The pages are white
// with the glyphs in their alpha; the colour is applied when drawing, so a colour change or a
// fade renders nothing. A text can also be rendered whole into a picture of its own (Get):
// what effects that work on a picture (fills, dissolves) draw, and what a text falls back to
// when the atlas has no room for it this frame.
class TextCache {
 public:
  explicit TextCache(FontSettings fonts, GlyphAtlas::Options atlas = {});

  // The glyph quads of `text`, laid out now if they aren't cached. Null for an empty string, a
  // missing font, or when the atlas can't hold the glyphs this frame (draw Get's picture then).
  // With glyph threads, a text whose new glyphs are still being drawn gets an empty layout
  // (`waiting`): it shows a frame or a few later, at most the atlas's `waitFrames`.
  const TextLayout* Layout(const TextStyle& style, std::string_view text);
  // The picture of `text`, rendered now if it isn't cached. Null for an empty string or a
  // missing font.
  std::shared_ptr<const Texture> Get(const TextStyle& style, std::string_view text);
  // Renders the glyphs of `texts` at this face and size into the atlas ahead of their first
  // frame (the loading screen's work): on the glyph threads when there are any, behind every
  // glyph a frame waits for (they are in once WaitForGlyphThreads returns, or some frames
  // later), else now. Returns how many glyphs were new.
  std::uint64_t WarmUp(FontFace face, int pixelSize, const std::vector<std::string>& texts);

  // Texts laid out or rendered afresh, and requests answered from the cache, since start.
  std::uint64_t renders() const { return renders_; }
  std::uint64_t hits() const { return hits_; }
  std::size_t size() const { return size_; }
  // Glyphs rendered into the atlas since start (a text of known glyphs renders none).
  std::uint64_t glyphRenders() const { return atlas_.renders(); }
  const GlyphAtlas& atlas() const { return atlas_; }

  // Called once per frame that laid its text out: forgets pictures that haven't been asked for in
  // a while.
  void EndFrame();
  // Called every frame, laid out or drawn again: once no glyph has been drawn nor text laid out
  // afresh for `kFontRestFrames` frames, lets go of the font files' pages and of the glyph
  // threads (GlyphAtlas::Rest).
  void EveryFrame();
  static constexpr std::uint64_t kFontRestFrames = 30;
  // The bytes of the font files held in memory now (what drawing and laying out text read of
  // them since the last rest).
  std::size_t fontFileBytes() const { return library_->ResidentFileBytes(); }
  // True when a text of the last frame waited for its glyphs: the next frame is to be drawn
  // afresh, to show it.
  bool waiting() const { return waitedLastFrame_; }
  // New glyphs drawn on this many threads while frames go on (0: in the frame that needs them).
  // Starts the atlas afresh.
  void SetGlyphThreads(int threads);
  // The glyph threads for this machine: one less than the cores the game may run on (the frame
  // keeps one), at most three. They run at low priority.
  static int MachineGlyphThreads();
  // Returns once the glyph threads have drawn every glyph asked of them (those are then in).
  void WaitForGlyphThreads() { atlas_.WaitForThreads(); }
  void SetFonts(FontSettings fonts);
  // Starts the atlas afresh with pages of this size and number (every text is laid out again).
  void SetAtlasOptions(GlyphAtlas::Options options);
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
  struct Laid {
    TextStyle style;
    std::string text;
    TextLayout layout;
    std::uint64_t lastUsed = 0;
  };
  std::shared_ptr<const Texture> Render(const TextStyle& style, std::string_view text);
  bool LayOut(const TextStyle& style, std::string_view text, TextLayout& out, bool* waiting);
  const TextLayout* Waited(bool waiting);

  std::unique_ptr<FontLibrary> library_;
  std::unordered_map<std::uint64_t, std::vector<Entry>> entries_;  // by hash of style and text
  std::unordered_map<std::uint64_t, std::vector<Laid>> layouts_;   // by hash of style and text
  GlyphAtlas atlas_;
  std::size_t size_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t renders_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t fontsVersion_ = 0;
  // Glyphs drawn and texts laid out or rendered afresh (what reads the fonts) by the last frame
  // that did any, the frames since, and whether the fonts were read since their pages were let go.
  std::uint64_t fontReads_ = 0;
  std::uint64_t restFrames_ = 0;
  bool fontPagesHeld_ = false;
  TextLayout waitingLayout_;  // empty: what a text waiting for its glyphs draws
  bool waitingNow_ = false;
  bool waitedLastFrame_ = false;
};

}  // namespace engine
