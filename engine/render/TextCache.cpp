#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#ifdef __linux__
#include <sched.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Pictures not drawn for this many frames are dropped (2 s at 60 fps).
constexpr std::uint64_t kKeepFrames = 120;

std::uint64_t HashOf(const TextStyle& s, std::string_view text) {
  std::uint64_t h = std::hash<std::string_view>{}(text);
  auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::uint64_t>(s.face));
  mix(static_cast<std::uint64_t>(s.pixelSize));
  mix(static_cast<std::uint64_t>(s.wrapWidth));
  mix(static_cast<std::uint64_t>(s.align));
  mix(static_cast<std::uint64_t>(std::lround(s.lineSpacing * 1000.0f)));
  return h;
}

// Byte offset of the `count`-th character.
std::size_t ByteOffset(std::string_view s, int count) {
  std::size_t i = 0;
  for (int n = 0; n < count && i < s.size(); ++n) i += Utf8::Length(static_cast<unsigned char>(s[i]));
  return std::min(i, s.size());
}

bool IsWordByte(char c) {
  auto u = static_cast<unsigned char>(c);
  return u < 0x80 && c != ' ' && c != '\t';
}

// Greedy breaking: at spaces inside words of Latin letters, anywhere between CJK characters.
void WrapParagraph(TTF_Font* font, std::string_view paragraph, int width, std::vector<std::string>& out) {
  std::string rest(paragraph);
  while (!rest.empty()) {
    int extent = 0;
    int count = 0;
    if (TTF_MeasureUTF8(font, rest.c_str(), width, &extent, &count) != 0) {
      out.push_back(rest);
      return;
    }
    std::size_t fit = ByteOffset(rest, count);
    if (fit >= rest.size()) {
      out.push_back(rest);
      return;
    }
    if (fit == 0) fit = Utf8::Length(static_cast<unsigned char>(rest[0]));  // one character at least
    std::size_t cut = fit;
    if (IsWordByte(rest[cut]) && cut > 0 && IsWordByte(rest[cut - 1])) {
      std::size_t space = rest.rfind(' ', cut);
      if (space != std::string::npos && space > 0) cut = space;
    }
    std::string line = rest.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
    std::size_t next = cut;
    while (next < rest.size() && rest[next] == ' ') ++next;
    rest.erase(0, next);
  }
}

}  // namespace

TextCache::TextCache(FontSettings fonts, GlyphAtlas::Options atlas)
    : library_(std::make_unique<FontLibrary>(std::move(fonts))), atlas_(atlas) {
  atlas_.SetFonts(library_.get());
  waitingLayout_.waiting = true;
}

void TextCache::SetFonts(FontSettings fonts) {
  entries_.clear();
  layouts_.clear();
  size_ = 0;
  ++fontsVersion_;
  library_ = std::make_unique<FontLibrary>(std::move(fonts));
  atlas_.SetFonts(library_.get());
}

std::shared_ptr<const Texture> TextCache::Get(const TextStyle& style, std::string_view text) {
  if (text.empty()) return nullptr;
  auto& bucket = entries_[HashOf(style, text)];
  for (Entry& e : bucket) {
    if (e.style == style && e.text == text) {
      e.lastUsed = frame_;
      ++hits_;
      return e.picture;
    }
  }
  auto picture = Render(style, text);
  if (picture == nullptr) return nullptr;
  bucket.push_back({style, std::string(text), picture, frame_});
  ++size_;
  return picture;
}

void TextCache::SetAtlasOptions(GlyphAtlas::Options options) {
  layouts_.clear();
  size_ = 0;
  for (const auto& [hash, bucket] : entries_) size_ += bucket.size();
  atlas_ = GlyphAtlas(options);
  atlas_.SetFonts(library_.get());
  ++fontsVersion_;
}

const TextLayout* TextCache::Layout(const TextStyle& style, std::string_view text) {
  if (text.empty()) return nullptr;
  atlas_.Collect();
  auto& bucket = layouts_[HashOf(style, text)];
  bool waiting = false;
  for (auto e = bucket.begin(); e != bucket.end(); ++e) {
    if (e->style != style || e->text != text) continue;
    if (e->layout.epoch != atlas_.epoch() && !LayOut(style, text, e->layout, &waiting)) {
      // Laid out in part: done afresh when next asked for.
      bucket.erase(e);
      --size_;
      return Waited(waiting);
    }
    for (int page : e->layout.pages) atlas_.Touch(page);
    e->lastUsed = frame_;
    ++hits_;
    return &e->layout;
  }
  TextLayout layout;
  if (!LayOut(style, text, layout, &waiting)) return Waited(waiting);
  ++renders_;
  ++size_;
  bucket.push_back({style, std::string(text), std::move(layout), frame_});
  return &bucket.back().layout;
}

const TextLayout* TextCache::Waited(bool waiting) {
  if (!waiting) return nullptr;
  waitingNow_ = true;
  return &waitingLayout_;
}

int TextCache::MachineGlyphThreads() {
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
  // The cores this process may run on, which can be fewer than the machine's.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
  return std::clamp(cores - 1, 1, 3);
}

void TextCache::SetGlyphThreads(int threads) {
  GlyphAtlas::Options options = atlas_.options();
  options.threads = std::max(threads, 0);
  SetAtlasOptions(options);
}

bool TextCache::LayOut(const TextStyle& style, std::string_view text, TextLayout& out, bool* waiting) {
  TTF_Font* font = library_->Get(style.face, style.pixelSize);
  if (font == nullptr) return false;
  std::vector<std::string> lines = BreakLines(style, text);
  int lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
  out.quads.clear();
  out.pages.clear();
  out.epoch = atlas_.epoch();
  std::vector<int> widths(lines.size(), 0);
  std::vector<std::size_t> firstQuad(lines.size() + 1, 0);
  std::vector<int> lefts(lines.size(), 0);
  bool newDigit = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    firstQuad[i] = out.quads.size();
    int pen = 0;
    int left = 0;  // the line's box, from its pen's start (as SDL_ttf measures a string)
    int right = 0;
    char32_t previous = 0;
    const std::string& line = lines[i];
    for (std::size_t at = 0; at < line.size();) {
      char32_t c = Utf8::Next(line, at);
      pen += atlas_.Kerning(font, style.face, style.pixelSize, previous, c);
      bool glyphWaiting = false;
      const Glyph* g = atlas_.Get(font, style.face, style.pixelSize, c, &glyphWaiting);
      if (glyphWaiting) {
        // Every glyph of the text is asked for at once; it shows when they are all in.
        *waiting = true;
        newDigit = newDigit || (c >= U'0' && c <= U'9');
        continue;
      }
      if (g == nullptr) return false;
      left = std::min(left, pen + g->minX);
      right = std::max(right, pen + g->maxX);
      if (g->page >= 0)
        out.quads.push_back({g->page, pen + g->left, lineSkip * static_cast<int>(i) + g->top, g->rect});
      pen += g->advance;
      previous = c;
    }
    // An epoch change mid-text (a page was cleared for these glyphs) leaves earlier quads stale.
    if (out.epoch != atlas_.epoch() && !*waiting) return LayOut(style, text, out, waiting);
    widths[i] = line.empty() ? 0 : std::max(right, pen) - left;
    lefts[i] = left;
  }
  // A number's first new digit at this size brings the other nine, behind those it shows: a
  // clock or a count then never waits for a glyph, nor reads the fonts again, digit by digit.
  if (newDigit) {
    for (char32_t digit = U'0'; digit <= U'9'; ++digit)
      atlas_.Ahead(font, style.face, style.pixelSize, digit);
  }
  if (*waiting) return false;
  firstQuad[lines.size()] = out.quads.size();
  int width = 1;
  for (int w : widths) width = std::max(width, w);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int x0 = 0;
    if (style.align == TextAlign::Center) x0 = (width - widths[i]) / 2;
    if (style.align == TextAlign::Right) x0 = width - widths[i];
    for (std::size_t q = firstQuad[i]; q < firstQuad[i + 1]; ++q) out.quads[q].x += x0 - lefts[i];
  }
  out.width = width;
  out.height = std::max(1, TTF_FontHeight(font) + lineSkip * static_cast<int>(lines.size() - 1));
  std::stable_sort(out.quads.begin(), out.quads.end(),
                   [](const TextLayout::Quad& a, const TextLayout::Quad& b) { return a.page < b.page; });
  for (const TextLayout::Quad& q : out.quads) {
    if (out.pages.empty() || out.pages.back() != q.page) out.pages.push_back(q.page);
  }
  return true;
}

std::uint64_t TextCache::WarmUp(FontFace face, int pixelSize, const std::vector<std::string>& texts) {
  TTF_Font* font = library_->Get(face, pixelSize);
  if (font == nullptr) return 0;
  atlas_.Collect();
  std::uint64_t asked = 0;
  for (const std::string& text : texts) {
    char32_t previous = 0;
    for (std::size_t at = 0; at < text.size();) {
      char32_t c = Utf8::Next(text, at);
      if (c == '\n') {
        previous = 0;
        continue;
      }
      atlas_.Kerning(font, face, pixelSize, previous, c);
      if (atlas_.Ahead(font, face, pixelSize, c)) ++asked;
      previous = c;
    }
  }
  return asked;
}

void TextCache::EndFrame() {
  ++frame_;
  waitedLastFrame_ = waitingNow_;
  waitingNow_ = false;
  atlas_.EndFrame();
  if (frame_ % 60 != 0) return;
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    auto& bucket = it->second;
    std::size_t before = bucket.size();
    std::erase_if(bucket, [this](const Laid& e) { return frame_ - e.lastUsed > kKeepFrames; });
    size_ -= before - bucket.size();
    it = bucket.empty() ? layouts_.erase(it) : std::next(it);
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto& bucket = it->second;
    std::size_t before = bucket.size();
    std::erase_if(bucket, [this](const Entry& e) { return frame_ - e.lastUsed > kKeepFrames; });
    size_ -= before - bucket.size();
    it = bucket.empty() ? entries_.erase(it) : std::next(it);
  }
}

void TextCache::EveryFrame() {
  // Glyphs drawn ahead (a warm-up) go onto the pages though no text is laid out, so a screen
  // that stays as it is still comes to rest. A page cleared for them is drawn afresh next frame.
  if (atlas_.aheadGlyphs() > 0) {
    const std::uint64_t epoch = atlas_.epoch();
    atlas_.Collect();
    if (atlas_.epoch() != epoch) waitedLastFrame_ = true;
  }
  // A screen's text is laid out and its glyphs drawn in its first frames; after that the fonts
  // are read again only for a text laid out afresh. Once none has been for a while, the pages
  // read are let go, with the glyph threads and their FreeType faces, so a screen's memory does
  // not keep every outline it read nor what drew them.
  const std::uint64_t reads = atlas_.renders() + renders_;
  if (reads != fontReads_ || atlas_.waitingGlyphs() > 0 || atlas_.aheadGlyphs() > 0) {
    fontReads_ = reads;
    restFrames_ = 0;
    fontPagesHeld_ = true;
  } else if (fontPagesHeld_ && ++restFrames_ >= kFontRestFrames) {
    const bool threads = atlas_.threadsRunning();
    atlas_.Rest();
    library_->ReleaseFilePages();
    fontPagesHeld_ = false;
#ifdef __GLIBC__
    // What the threads' FreeType held stays in their malloc arenas until handed back.
    if (threads) malloc_trim(0);
#endif
  }
}

std::vector<std::string> TextCache::BreakLines(const TextStyle& style, std::string_view text) {
  std::vector<std::string> lines;
  TTF_Font* font = library_->Get(style.face, style.pixelSize);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (paragraph.empty() || style.wrapWidth <= 0 || font == nullptr) {
      lines.emplace_back(paragraph);
    } else {
      WrapParagraph(font, paragraph, style.wrapWidth, lines);
    }
    start = end + 1;
  }
  return lines;
}

std::shared_ptr<const Texture> TextCache::Render(const TextStyle& style, std::string_view text) {
  TTF_Font* font = library_->Get(style.face, style.pixelSize);
  if (font == nullptr) return nullptr;
  std::vector<std::string> lines = BreakLines(style, text);
  std::vector<int> widths(lines.size(), 0);
  int width = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int h = 0;
    if (!lines[i].empty()) TTF_SizeUTF8(font, lines[i].c_str(), &widths[i], &h);
    width = std::max(width, widths[i]);
  }
  int lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
  int height = TTF_FontHeight(font) + lineSkip * static_cast<int>(lines.size() - 1);
  height = std::max(height, 1);

  // White everywhere, the glyphs in alpha: filtering at glyph edges then never pulls in black.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4u, 255);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;

  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    if (rendered == nullptr) continue;
    SDL_Surface* line = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (line == nullptr) continue;
    int x0 = 0;
    if (style.align == TextAlign::Center) x0 = (width - widths[i]) / 2;
    if (style.align == TextAlign::Right) x0 = width - widths[i];
    int y0 = lineSkip * static_cast<int>(i);
    SDL_LockSurface(line);
    for (int y = 0; y < line->h && y0 + y < height; ++y) {
      const auto* src =
          static_cast<const std::uint8_t*>(line->pixels) + static_cast<std::size_t>(y) * line->pitch;
      for (int x = 0; x < line->w && x0 + x < width; ++x) {
        std::uint8_t& a = rgba[(static_cast<std::size_t>(y0 + y) * width + (x0 + x)) * 4u + 3u];
        a = std::max(a, src[x * 4 + 3]);
      }
    }
    SDL_UnlockSurface(line);
    SDL_FreeSurface(line);
  }
  ++renders_;
  std::string name = "text:" + std::string(text.substr(0, ByteOffset(text, 24)));
  auto picture = std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
  picture->SetPackable(true);
  return picture;
}

}  // namespace engine
