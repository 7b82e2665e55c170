#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

constexpr const char* kSystemCollections[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};
constexpr int kSystemJapaneseIndex = 0;
constexpr int kSystemChineseIndex = 2;

// Fonts stay open per size; a handful of sizes is normal, this many means sizes animate.
constexpr std::size_t kMaxOpenFonts = 32;

}  // namespace

FontSettings FontSettings::Find(const std::string& assetsRoot) {
  FontSettings s;
  std::string sc = assetsRoot + "/fonts/NotoSansCJKsc-subset.otf";
  std::string jp = assetsRoot + "/fonts/NotoSansCJKjp-subset.otf";
  if (IsFile(sc)) s.chinese = {sc, 0};
  if (IsFile(jp)) s.japanese = {jp, 0};
  for (const char* collection : kSystemCollections) {
    if (!IsFile(collection)) continue;
    if (s.chinese.path.empty()) s.chinese = {collection, kSystemChineseIndex};
    if (s.japanese.path.empty()) s.japanese = {collection, kSystemJapaneseIndex};
  }
  return s;
}

FontLibrary::FontLibrary(FontSettings settings) : settings_(std::move(settings)) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) LogError(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
  if (ttfStarted_) TTF_Quit();
}

FontSource FontLibrary::Source(FontFace face) {
  const FontFile& file = face == FontFace::Chinese ? settings_.chinese : settings_.japanese;
  auto& bytes = bytes_[face == FontFace::Chinese ? 0 : 1];
  if (bytes == nullptr) {
    bytes = std::make_shared<std::vector<std::uint8_t>>();
    if (!file.path.empty()) {
      std::ifstream in(file.path, std::ios::binary);
      bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return {bytes, file.index};
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
  if (!ttfStarted_ || pixelSize <= 0) return nullptr;
  auto key = std::make_pair(face, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const FontFile& file = face == FontFace::Chinese ? settings_.chinese : settings_.japanese;
  // The file is read into memory once: FreeType then loads each glyph from there, not by a
  // seek and read of the file per glyph (the most of a new glyph's cost otherwise).
  const std::vector<std::uint8_t>& bytes = *Source(face).bytes;
  TTF_Font* font = bytes.empty()
                       ? nullptr
                       : TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                             1, pixelSize, file.index);
  if (font == nullptr) {
    bool& reported = reported_[face == FontFace::Chinese ? 0 : 1];
    if (!reported) {
      reported = true;
      const char* which = face == FontFace::Chinese ? "Chinese" : "Japanese";
      const char* subset =
          face == FontFace::Chinese ? "NotoSansCJKsc-subset.otf" : "NotoSansCJKjp-subset.otf";
      std::string why = file.path.empty()
                            ? std::string("no font file was found")
                            : "'" + file.path + "' could not be opened (" + TTF_GetError() + ")";
      LogError(std::string("No font for ") + which + " text: " + why + "; put " + subset +
               " into assets/fonts/ (./dev assets) or install the Debian package fonts-noto-cjk.");
    }
    return nullptr;
  }
  if (open_.size() >= kMaxOpenFonts) {
    // Too many sizes are open (a size is animating): close one, the largest of the second face.
    auto victim = std::prev(open_.end());
    TTF_CloseFont(victim->second);
    open_.erase(victim);
  }
  open_[key] = font;
  return font;
}

}  // namespace engine
