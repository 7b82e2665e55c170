#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/storage/MappedFile.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Chinese text is drawn with simplified-Chinese glyph forms, Japanese text with Japanese forms:
// many characters (直, 骨, 写 …) are shaped differently in the two.
enum class FontFace : std::uint8_t { Chinese, Japanese };

struct FontFile {
  std::string path;
  int index = 0;  // face in a font collection (.ttc)
};

// Where the two faces come from.
struct FontSettings {
  FontFile chinese;
  FontFile japanese;

  // The game's subset fonts, <assets>/fonts/NotoSansCJKsc-subset.otf and
  // NotoSansCJKjp-subset.otf, when they are there; else Debian's Noto Sans CJK collection
  // (fonts-noto-cjk: the JP face is at index 0, the SC face at index 2). A face with no file
  // found keeps an empty path.
  static FontSettings Find(const std::string& assetsRoot);
};

// A face's font file mapped into memory (shared by every reader, never written), and the
// face's index in it.
struct FontSource {
  std::shared_ptr<const MappedFile> file;  // null when the file can't be read
  int index = 0;
};

// Open fonts by face and pixel size. SDL_ttf is started and stopped with it. Each face has one
// font, set to the size Get is asked for: a font Get returned is at its size until the next Get
// of the same face at another size.
class FontLibrary {
 public:
  explicit FontLibrary(FontSettings settings);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  const FontSettings& settings() const { return settings_; }
  // The face's font at this size, or null when its file can't be opened (said once in the log,
  // with the fix).
  TTF_Font* Get(FontFace face, int pixelSize);
  // The face's file as mapped into memory (no file when it can't be read), for other readers
  // of the same font such as glyph rasterizers on other threads: they all share one mapping.
  FontSource Source(FontFace face);
  // Lets go of the pages of both faces' files read in so far (MappedFile::ReleasePages): once
  // a screen's glyphs are on the atlas's pages, the outlines they came from are not looked at
  // again until a text is laid out or a character drawn afresh.
  void ReleaseFilePages() const;
  // The bytes of both faces' files held in memory now.
  std::size_t ResidentFileBytes() const;

 private:
  FontSettings settings_;
  bool ttfStarted_ = false;
  TTF_Font* open_[2] = {nullptr, nullptr};  // each face's font, once opened
  int sizes_[2] = {0, 0};                   // and the pixel size it is set to
  // Each face's file, which every open size reads from, once mapped; and why it could not be.
  std::shared_ptr<const MappedFile> files_[2];
  std::string unreadable_[2];
  bool mapped_[2] = {false, false};  // tried
  bool reported_[2] = {false, false};
};

}  // namespace engine
