#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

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

// Open fonts by face and pixel size. SDL_ttf is started and stopped with it.
class FontLibrary {
 public:
  explicit FontLibrary(FontSettings settings);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  const FontSettings& settings() const { return settings_; }
  // The font, or null when its file can't be opened (said once in the log, with the fix).
  TTF_Font* Get(FontFace face, int pixelSize);

 private:
  FontSettings settings_;
  bool ttfStarted_ = false;
  std::map<std::pair<FontFace, int>, TTF_Font*> open_;
  // Each face's file mapped into memory, which every open size reads from: the system reads
  // in the parts FreeType looks at, and can drop them again, as they are the file's own pages.
  struct Mapped {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
  };
  Mapped mapped_[2];
  bool reported_[2] = {false, false};
};

}  // namespace engine
