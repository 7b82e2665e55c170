#include "engine/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

std::uint64_t GlyphKey(FontFace face, int pixelSize, char32_t codepoint) {
  return (static_cast<std::uint64_t>(face) << 58) | (static_cast<std::uint64_t>(pixelSize & 0xffff) << 42) |
         (static_cast<std::uint64_t>(codepoint) & 0x1fffff);
}

std::uint64_t PairKey(FontFace face, int pixelSize, char32_t first, char32_t second) {
  return GlyphKey(face, pixelSize, 0) | ((static_cast<std::uint64_t>(first) & 0x1fffff) << 21) |
         (static_cast<std::uint64_t>(second) & 0x1fffff);
}

// Han characters are set on a square body: no face kerns one against another.
bool IsHan(char32_t c) {
  return (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0x20000 && c <= 0x2fa1f);
}

struct Metrics {
  int minX = 0;
  int maxX = 0;
  int advance = 0;
};

Metrics MetricsOf(TTF_Font* font, char32_t c) {
  Metrics m;
  int minY = 0;
  int maxY = 0;
  if (TTF_GlyphMetrics32(font, c, &m.minX, &m.maxX, &minY, &maxY, &m.advance) != 0) m = {};
  return m;
}

}  // namespace

GlyphAtlas::GlyphAtlas(Options options) : options_(options) {
  options_.pageSize = std::max(options_.pageSize, 64);
  options_.maxPages = std::max<std::size_t>(options_.maxPages, 1);
}

void GlyphAtlas::SetFonts(FontLibrary* fonts) {
  fonts_ = fonts;
  rasterizer_.reset();
  pairs_.reset();
  workers_.reset();  // their glyphs were of the old fonts
  requested_.clear();
  ahead_.clear();
  Clear();
}

void GlyphAtlas::Clear() {
  glyphs_.clear();
  kerning_.clear();
  for (std::size_t i = 0; i < pages_.size(); ++i) ClearPage(static_cast<int>(i));
  ++epoch_;
}

const Glyph* GlyphAtlas::Get(TTF_Font* font, FontFace face, int pixelSize, char32_t codepoint,
                             bool* waiting) {
  if (font == nullptr) return nullptr;
  std::uint64_t key = GlyphKey(face, pixelSize, codepoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    if (it->second.page >= 0) Touch(it->second.page);
    return &it->second;
  }
  if (TTF_GlyphIsProvided32(font, codepoint) == 0 && codepoint >= 0x20 &&
      reported_.emplace(GlyphKey(face, 0, codepoint), true).second) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codepoint));
    std::string shown;
    Utf8::Append(shown, codepoint);
    LogWarning(std::string("The ") + (face == FontFace::Chinese ? "Chinese" : "Japanese") +
               " font has no glyph for " + code + " '" + shown + "': it shows as an empty box");
  }
  if (waiting != nullptr && options_.threads > 0 && fonts_ != nullptr) {
    auto [asked, first] = requested_.try_emplace(key, frame_);
    if (first) {
      if (workers_ == nullptr) workers_ = std::make_unique<GlyphWorkers>(Sources(), options_.threads);
      workers_->Request({key, face, pixelSize, TTF_FontAscent(font), codepoint, frame_});
    }
    const std::uint64_t waited = frame_ - asked->second;
    const auto wait = static_cast<std::uint64_t>(std::max(options_.waitFrames, 0));
    const auto help = std::min(static_cast<std::uint64_t>(std::max(options_.helpFrames, 0)), wait);
    if (waited < help) {
      *waiting = true;
      return nullptr;
    }
    // The threads are behind. The frame draws what they have not started of all that has waited
    // as long (the queue's front: they would have drawn it next), so no glyph is drawn twice:
    // a share of its time, or everything once the text may wait no longer. Then it takes what
    // they finished.
    const bool late = waited >= wait;
    DrawOverdue(frame_ - (late ? wait : help), !late);
    Collect();
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
      if (it->second.page >= 0) Touch(it->second.page);
      return &it->second;
    }
    if (!late) {
      *waiting = true;
      return nullptr;
    }
    // On a thread right now: drawn here too, and the thread's copy dropped when it comes.
    requested_.erase(key);
  }
  Glyph glyph;
  if (!Draw(face, pixelSize, TTF_FontAscent(font), codepoint, &glyph)) return nullptr;
  ++renders_;
  ++frameRenders_;
  return &(glyphs_[key] = glyph);
}

void GlyphAtlas::DrawOverdue(std::uint64_t askedBy, bool budgeted) {
  if (workers_ == nullptr) return;
  using Clock = std::chrono::steady_clock;
  const std::chrono::microseconds budget(std::max(options_.helpMicros, 0));
  GlyphWorkers::Job job;
  while ((!budgeted || helped_ < budget) && workers_->TakeJob(askedBy, job)) {
    if (glyphs_.contains(job.key)) continue;  // the frame drew it since
    const Clock::time_point start = Clock::now();
    Glyph glyph;
    const bool placed = Draw(job.face, job.pixelSize, job.ascent, job.codepoint, &glyph);
    helped_ += Clock::now() - start;
    // No room now: still asked, so the frame that draws its text tries again (or falls back).
    if (!placed) continue;
    requested_.erase(job.key);
    ++renders_;
    ++frameRenders_;
    glyphs_.emplace(job.key, glyph);
  }
}

bool GlyphAtlas::Ahead(TTF_Font* font, FontFace face, int pixelSize, char32_t codepoint) {
  if (font == nullptr) return false;
  const std::uint64_t key = GlyphKey(face, pixelSize, codepoint);
  if (glyphs_.contains(key) || requested_.contains(key) || ahead_.contains(key)) return false;
  if (options_.threads <= 0 || fonts_ == nullptr) return Get(font, face, pixelSize, codepoint) != nullptr;
  if (workers_ == nullptr) workers_ = std::make_unique<GlyphWorkers>(Sources(), options_.threads);
  ahead_.insert(key);
  workers_->RequestAhead({key, face, pixelSize, TTF_FontAscent(font), codepoint, frame_});
  return true;
}

void GlyphAtlas::Collect() {
  if (workers_ == nullptr || !workers_->HasDone()) return;
  workers_->Take(done_);
  for (GlyphWorkers::Done& done : done_) {
    ahead_.erase(done.key);
    if (glyphs_.contains(done.key)) continue;
    Glyph glyph;
    // No room now (every page drawn from this frame): still asked, so the frame draws it once
    // waited for.
    if (done.ok && !Put(done.face, done.bitmap, &glyph)) continue;
    requested_.erase(done.key);
    ++renders_;
    glyphs_.emplace(done.key, glyph);
  }
}

bool GlyphAtlas::Rest() {
  if (!requested_.empty() || !ahead_.empty()) return false;
  if (workers_ != nullptr) {
    threadRendersBefore_ += workers_->drawn();
    workers_.reset();
  }
  rasterizer_.reset();
  for (const Page& page : pages_) page.texture->LetGoOfSpareRoom();
  return true;
}

void GlyphAtlas::WaitForThreads() {
  if (workers_ == nullptr) return;
  workers_->WaitIdle();
  Collect();
}

std::array<FontSource, 2> GlyphAtlas::Sources() const {
  return {fonts_->Source(FontFace::Chinese), fonts_->Source(FontFace::Japanese)};
}

int GlyphAtlas::Kerning(TTF_Font* font, FontFace face, int pixelSize, char32_t first, char32_t second) {
  if (font == nullptr || first == 0 || (IsHan(first) && IsHan(second))) return 0;
  std::uint64_t key = PairKey(face, pixelSize, first, second);
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  if (fonts_ != nullptr) {
    if (pairs_ == nullptr) {
      pairs_ = std::make_unique<PairAdjustments>(Sources());
    }
    // A pair the face sets side by side is so at every size: nothing to measure.
    if (!pairs_->Adjusted(face, first, second)) {
      kerning_.emplace(key, 0);
      return 0;
    }
  }
  int kerning = MeasuredKerning(font, first, second);
  kerning_.emplace(key, kerning);
  return kerning;
}

int GlyphAtlas::MeasuredKerning(TTF_Font* font, char32_t first, char32_t second) {
  // SDL_ttf shapes whole strings but tells of no pair adjustment: measure the pair, and take
  // off what the two glyphs span without one (SDL_ttf's width: from the leftmost ink or the
  // pen's start to the rightmost ink or the pen's end).
  std::string pair;
  Utf8::Append(pair, first);
  Utf8::Append(pair, second);
  int measured = 0;
  int height = 0;
  int kerning = 0;
  if (TTF_SizeUTF8(font, pair.c_str(), &measured, &height) == 0) {
    Metrics a = MetricsOf(font, first);
    Metrics b = MetricsOf(font, second);
    int right = std::max({a.advance + b.advance, a.advance + b.maxX, a.maxX});
    int left = std::min({0, a.minX, a.advance + b.minX});
    kerning = measured - (right - left);
  }
  return kerning;
}

bool GlyphAtlas::Draw(FontFace face, int pixelSize, int ascent, char32_t codepoint, Glyph* glyph) {
  glyph->page = -1;
  if (rasterizer_ == nullptr) {
    if (fonts_ == nullptr) return true;
    rasterizer_ = std::make_unique<GlyphRasterizer>(Sources());
  }
  if (!rasterizer_->Render(face, pixelSize, ascent, codepoint, bitmap_)) return true;
  return Put(face, bitmap_, glyph);
}

bool GlyphAtlas::Put(FontFace face, const GlyphBitmap& bitmap, Glyph* glyph) {
  glyph->page = -1;
  glyph->advance = bitmap.advance;
  glyph->minX = bitmap.minX;
  glyph->maxX = bitmap.maxX;
  if (bitmap.width == 0) return true;  // nothing to show (a space, a control character)
  const int w = bitmap.width;
  const int h = bitmap.height;
  PackedRect rect;
  int page = 0;
  if (!Place(face, w, h, &page, &rect)) return false;
  // The glyph goes on with a clear border of one pixel (the packer's padding around it), so a
  // page is reused without clearing it: filtering at the glyph's edges reads nothing of the
  // glyphs the page held there before, and nothing else of the page is ever drawn.
  const int paddedWidth = w + 2;
  padded_.assign(static_cast<std::size_t>(paddedWidth) * static_cast<std::size_t>(h + 2), 0);
  for (int y = 0; y < h; ++y) {
    std::copy_n(bitmap.coverage.data() + static_cast<std::size_t>(y) * w, w,
                padded_.data() + static_cast<std::size_t>(y + 1) * paddedWidth + 1);
  }
  pages_[static_cast<std::size_t>(page)].texture->WriteAlpha(rect.x - 1, rect.y - 1, paddedWidth, h + 2,
                                                             padded_.data());
  glyph->page = page;
  glyph->rect = rect;
  glyph->left = bitmap.left;
  glyph->top = bitmap.top;
  return true;
}

bool GlyphAtlas::Place(FontFace face, int width, int height, int* page, PackedRect* rect) {
  auto fill = [&](std::size_t index) {
    auto r = pages_[index].packer.Insert(width, height);
    if (!r) return false;
    *page = static_cast<int>(index);
    *rect = *r;
    Touch(*page);
    return true;
  };
  // New glyphs go on the face's newest page only: a frame's new text then touches one page, and
  // the older ones can be cleared under it.
  std::size_t& newest = newest_[face == FontFace::Chinese ? 0 : 1];
  if (newest < pages_.size() && pages_[newest].face == face && fill(newest)) return true;
  const int size = options_.pageSize;
  if (width + 2 > size || height + 2 > size) return false;
  if (pages_.size() < options_.maxPages) {
    // White everywhere, the glyphs in alpha (filtering at glyph edges then never pulls in
    // black), and only the alpha kept in main memory.
    auto texture = Texture::Coverage(size, size, "glyphs");
    pages_.push_back({std::move(texture), ShelfPacker(size, size, 1), frame_, face});
    newest = pages_.size() - 1;
    return fill(newest);
  }
  // Every page is full: clear the one drawn from longest ago, unless this frame uses them all.
  std::size_t oldest = 0;
  for (std::size_t i = 1; i < pages_.size(); ++i) {
    if (pages_[i].lastUsed < pages_[oldest].lastUsed) oldest = i;
  }
  if (pages_[oldest].lastUsed >= frame_) return false;
  ClearPage(static_cast<int>(oldest));
  pages_[oldest].face = face;
  ++evictions_;
  ++epoch_;
  std::erase_if(glyphs_,
                [oldest](const auto& entry) { return entry.second.page == static_cast<int>(oldest); });
  newest = oldest;
  return fill(oldest);
}

void GlyphAtlas::ClearPage(int page) {
  // Its pixels stay: each glyph put on it again brings its own clear border (Put), so nothing
  // is written or sent for the clearing itself.
  pages_[static_cast<std::size_t>(page)].packer.Reset();
}

}  // namespace engine
