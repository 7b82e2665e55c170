#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>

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

std::uint32_t BigEndian(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
  return value;
}

// Whether every table the face's directory lists lies within the file. A font cut short (a copy
// that stopped part way) fails here with what is missing, where FreeType may still open it and
// draw some characters as nothing. Files that are not OpenType or TrueType are left to FreeType.
bool TablesWithin(const MappedFile& file, int index, std::string* why) {
  const std::uint8_t* data = file.data();
  const std::size_t size = file.size();
  auto has = [size](std::size_t at, std::size_t bytes) { return at <= size && bytes <= size - at; };
  if (!has(0, 4)) return true;
  std::size_t directory = 0;
  if (std::memcmp(data, "ttcf", 4) == 0) {
    if (!has(8, 4)) return true;
    const std::uint32_t faces = BigEndian(data + 8, 4);
    if (index < 0 || static_cast<std::uint32_t>(index) >= faces) return true;  // FreeType says so
    const std::size_t entry = 12 + static_cast<std::size_t>(index) * 4;
    if (!has(entry, 4)) {
      *why = "it ends inside its list of faces";
      return false;
    }
    directory = BigEndian(data + entry, 4);
  }
  if (!has(directory, 4)) {
    *why = "it ends before its face's table directory";
    return false;
  }
  const std::uint32_t version = BigEndian(data + directory, 4);
  if (version != 0x00010000u && std::memcmp(data + directory, "OTTO", 4) != 0 &&
      std::memcmp(data + directory, "true", 4) != 0)
    return true;
  if (!has(directory, 12)) {
    *why = "it ends inside its table directory";
    return false;
  }
  const std::uint32_t tables = BigEndian(data + directory + 4, 2);
  if (!has(directory + 12, static_cast<std::size_t>(tables) * 16)) {
    *why = "it ends inside its table directory";
    return false;
  }
  for (std::uint32_t i = 0; i < tables; ++i) {
    const std::uint8_t* record = data + directory + 12 + static_cast<std::size_t>(i) * 16;
    const std::uint64_t end = std::uint64_t{BigEndian(record + 8, 4)} + BigEndian(record + 12, 4);
    if (end > size) {
      *why = "it is cut short: its '" + std::string(reinterpret_cast<const char*>(record), 4) +
             "' table ends at byte " + std::to_string(end) + " of a " + std::to_string(size) + "-byte file";
      return false;
    }
  }
  return true;
}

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
  for (TTF_Font*& font : open_) {
    if (font != nullptr) TTF_CloseFont(font);
    font = nullptr;
  }
  if (ttfStarted_) TTF_Quit();
}

FontSource FontLibrary::Source(FontFace face) {
  const int f = face == FontFace::Chinese ? 0 : 1;
  const FontFile& file = face == FontFace::Chinese ? settings_.chinese : settings_.japanese;
  if (!mapped_[f]) {
    mapped_[f] = true;
    // Mapped, not read: FreeType then loads each glyph from memory, not by a seek and read of
    // the file per glyph (the most of a new glyph's cost otherwise), and the 2-3 MB of each
    // face stay the file's own pages instead of a copy on the heap.
    if (!file.path.empty()) files_[f] = MappedFile::Open(file.path, &unreadable_[f]);
    if (files_[f] != nullptr && !TablesWithin(*files_[f], file.index, &unreadable_[f])) files_[f].reset();
  }
  return {files_[f], file.index};
}

void FontLibrary::ReleaseFilePages() const {
  for (const auto& file : files_) {
    if (file != nullptr) file->ReleasePages();
  }
}

std::size_t FontLibrary::ResidentFileBytes() const {
  std::size_t bytes = 0;
  for (const auto& file : files_) bytes += file != nullptr ? file->ResidentBytes() : 0;
  return bytes;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
  if (!ttfStarted_ || pixelSize <= 0) return nullptr;
  const int f = face == FontFace::Chinese ? 0 : 1;
  if (open_[f] != nullptr) {
    // One font a face, set to the size asked for: each open font holds its own FreeType face,
    // HarfBuzz font and glyph cache (half a megabyte for these faces), however few its sizes.
    if (sizes_[f] != pixelSize) {
      if (TTF_SetFontSize(open_[f], pixelSize) != 0) return nullptr;
      sizes_[f] = pixelSize;
    }
    return open_[f];
  }
  const FontFile& file = face == FontFace::Chinese ? settings_.chinese : settings_.japanese;
  const std::shared_ptr<const MappedFile> mapped = Source(face).file;
  TTF_Font* font =
      mapped == nullptr || mapped->size() > static_cast<std::size_t>(INT32_MAX)
          ? nullptr
          : TTF_OpenFontIndexRW(SDL_RWFromConstMem(mapped->data(), static_cast<int>(mapped->size())), 1,
                                pixelSize, file.index);
  if (font == nullptr) {
    bool& reported = reported_[f];
    if (!reported) {
      reported = true;
      const char* which = face == FontFace::Chinese ? "Chinese" : "Japanese";
      const char* subset =
          face == FontFace::Chinese ? "NotoSansCJKsc-subset.otf" : "NotoSansCJKjp-subset.otf";
      std::string why;
      if (file.path.empty()) {
        why = "no font file was found";
      } else if (mapped == nullptr) {
        why = "'" + file.path + "' could not be read (" + unreadable_[f] + ")";
      } else if (mapped->size() > static_cast<std::size_t>(INT32_MAX)) {
        why = "'" + file.path + "' is too large";
      } else {
        why = "'" + file.path + "' could not be opened (" + TTF_GetError() + ")";
      }
      LogError(std::string("No font for ") + which + " text: " + why + "; put " + subset +
               " into assets/fonts/ (./dev assets) or install the Debian package fonts-noto-cjk.");
    }
    return nullptr;
  }
  open_[f] = font;
  sizes_[f] = pixelSize;
  return font;
}

}  // namespace engine
