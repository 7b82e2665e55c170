#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphRasterizer.h"
#include "engine/render/GlyphWorkers.h"
#include "engine/render/PairAdjustments.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One character of one face at one pixel size, as it sits on a glyph page.
struct Glyph {
  int page = -1;    // -1: no ink (a space); nothing to draw
  PackedRect rect;  // the ink on the page
  int left = 0;     // the ink's left edge from the pen, pixels
  int top = 0;      // the ink's top from the top of the line
  int advance = 0;  // how far the pen moves
  int minX = 0;     // the outline's box across, from the pen (TTF_GlyphMetrics32)
  int maxX = 0;
};

// Glyphs rendered once with SDL_ttf and kept on pages of their face, for every pixel size:
// a text is drawn as quads cut from the pages, so a changing number renders nothing new and a
// new screen renders only the characters never drawn before. Pages are pictures written to as
// glyphs arrive; renderers send only what changed. When every page is full, the page used
// longest ago is cleared and its glyphs are rendered again when next asked for; a page drawn
// from in the current frame is never cleared (the text then falls back to a whole picture).
class GlyphAtlas {
 public:
  struct Options {
    int pageSize = 1024;       // pixels, square; 4 MB a page
    std::size_t maxPages = 4;  // text's share of texture memory: 16 MB
    // Threads drawing new glyphs while the frame goes on; 0: the frame that needs a glyph draws
    // it (every frame then shows all its text, as under the fixed clock of tests).
    int threads = 0;
    // Frames a text may wait for its glyphs from the threads. From `helpFrames` on, each frame
    // draws some of those still missing itself (the longest waiting first, for `helpMicros` of
    // its time at most); after `waitFrames`, all of them.
    int helpFrames = 2;
    int helpMicros = 2000;
    int waitFrames = 6;
  };
  GlyphAtlas() : GlyphAtlas(Options{}) {}
  explicit GlyphAtlas(Options options);

  // Where the glyphs' outlines are read from (the fonts `Get` is given come from there too).
  // Forgets every glyph.
  void SetFonts(FontLibrary* fonts);

  // The glyph of `codepoint` in `font` (opened for `face` at `pixelSize`), rendered now if it
  // isn't on a page. Null when it can't be placed (pages full with this frame's glyphs, or too
  // big for a page). A character the face lacks is drawn as the face draws it (its empty box)
  // and said once in the log. With glyph threads and `waiting` given, a new glyph is asked of
  // the threads instead: null with `*waiting` set until it is in (Collect), helped along by the
  // frame after `helpFrames` and drawn here once it has been waited for `waitFrames` frames.
  const Glyph* Get(TTF_Font* font, FontFace face, int pixelSize, char32_t codepoint, bool* waiting = nullptr);
  // Asks the threads for the glyph of `codepoint` ahead of the frame that will need it, behind
  // every glyph a frame waits for (a warm-up); without threads it is rendered now. False when it
  // is on a page or asked for already.
  bool Ahead(TTF_Font* font, FontFace face, int pixelSize, char32_t codepoint);
  // Glyphs asked ahead and not in yet.
  std::size_t aheadGlyphs() const { return ahead_.size(); }
  // Puts the glyphs the threads have finished onto the pages.
  void Collect();
  // Waits until the threads have drawn every glyph asked of them, and puts those on the pages.
  void WaitForThreads();
  // Glyphs asked of the threads and not in yet.
  std::size_t waitingGlyphs() const { return requested_.size(); }
  // Glyphs the threads have drawn (those the frame drew too among them), and those the frame
  // drew itself (every glyph, without threads).
  std::uint64_t threadRenders() const {
    return threadRendersBefore_ + (workers_ != nullptr ? workers_->drawn() : 0);
  }
  std::uint64_t frameRenders() const { return frameRenders_; }
  // How much the pen moves between two characters beyond their advances (kerning and the
  // face's spacing of punctuation), as SDL_ttf lays the pair out.
  int Kerning(TTF_Font* font, FontFace face, int pixelSize, char32_t first, char32_t second);
  // The same, measured with SDL_ttf whatever the pair (what Kerning skips for pairs the face
  // leaves alone).
  static int MeasuredKerning(TTF_Font* font, char32_t first, char32_t second);

  // When no glyph is asked of the threads or awaited from them: the threads end, and they and
  // the frame let go of their FreeType faces and sizes (a few hundred kilobytes a thread); the
  // next glyph asked starts them again. The glyphs on the pages stay. False when some glyph is
  // still awaited.
  bool Rest();
  // Whether the glyph threads are running (from the first glyph asked of them to a rest).
  bool threadsRunning() const { return workers_ != nullptr; }

  // Marks a page as drawn from in this frame, so it is not cleared before the frame is drawn.
  void Touch(int page) { pages_[static_cast<std::size_t>(page)].lastUsed = frame_; }
  void EndFrame() {
    ++frame_;
    helped_ = {};
  }
  // Bumped whenever a page is cleared: quads cut before that may show other glyphs now.
  std::uint64_t epoch() const { return epoch_; }

  const std::shared_ptr<Texture>& page(int index) const {
    return pages_[static_cast<std::size_t>(index)].texture;
  }
  std::size_t pageCount() const { return pages_.size(); }
  const Options& options() const { return options_; }
  // Glyphs rendered and pages cleared since start.
  std::uint64_t renders() const { return renders_; }
  std::uint64_t evictions() const { return evictions_; }
  std::size_t glyphCount() const { return glyphs_.size(); }
  // Forgets every glyph (the fonts changed).
  void Clear();

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    ShelfPacker packer;
    std::uint64_t lastUsed = 0;
    FontFace face = FontFace::Chinese;  // whose glyphs it holds
  };
  // Renders the glyph (`ascent`: the font's, for its place on the line) and finds it a place;
  // false when there is none.
  bool Draw(FontFace face, int pixelSize, int ascent, char32_t codepoint, Glyph* glyph);
  // Draws the glyphs asked of the threads in frame `askedBy` or before that none has started,
  // while the frame has spent less than `helpMicros` so (all of them when not `budgeted`).
  void DrawOverdue(std::uint64_t askedBy, bool budgeted);
  // Puts a drawn glyph on a page; false when there is no room.
  bool Put(FontFace face, const GlyphBitmap& bitmap, Glyph* glyph);
  std::array<FontSource, 2> Sources() const;
  bool Place(FontFace face, int width, int height, int* page, PackedRect* rect);
  void ClearPage(int page);

  Options options_;
  std::vector<Page> pages_;
  std::size_t newest_[2] = {SIZE_MAX, SIZE_MAX};      // the page each face adds glyphs to
  std::unordered_map<std::uint64_t, Glyph> glyphs_;   // by face, size and character
  std::unordered_map<std::uint64_t, int> kerning_;    // by face, size and the pair
  std::unordered_map<std::uint64_t, bool> reported_;  // missing characters, by face and character
  FontLibrary* fonts_ = nullptr;
  std::unique_ptr<GlyphRasterizer> rasterizer_;  // made at the first glyph: reads the font files
  std::unique_ptr<PairAdjustments> pairs_;       // made at the first pair measured
  std::unique_ptr<GlyphWorkers> workers_;        // made at the first glyph asked of them
  std::unordered_map<std::uint64_t, std::uint64_t> requested_;  // asked of the threads: by key, the frame
  std::unordered_set<std::uint64_t> ahead_;                     // asked ahead (RequestAhead)
  std::vector<GlyphWorkers::Done> done_;
  std::chrono::steady_clock::duration helped_{};  // this frame's time drawing overdue glyphs
  GlyphBitmap bitmap_;
  std::vector<std::uint8_t> padded_;  // a glyph's coverage with its clear border
  std::uint64_t frame_ = 1;
  std::uint64_t epoch_ = 0;
  std::uint64_t renders_ = 0;
  std::uint64_t frameRenders_ = 0;
  std::uint64_t threadRendersBefore_ = 0;  // by the threads ended at a rest
  std::uint64_t evictions_ = 0;
};

}  // namespace engine
