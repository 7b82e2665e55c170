#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "support/TempFolder.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

// What SDL_image reads from the file, as RGBA rows; empty when it can't.
std::vector<std::uint8_t> ReadBySdlImage(const std::string& file, int* width, int* height) {
  std::vector<std::uint8_t> rgba;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  SDL_Surface* surface =
      loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (surface == nullptr) return rgba;
  *width = surface->w;
  *height = surface->h;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    rgba.insert(rgba.end(), row, row + surface->w * 4);
  }
  SDL_FreeSurface(surface);
  return rgba;
}

// A 7 × 5 PNG of `format` (libpng's simplified formats) with every channel varied.
void WritePng(const std::filesystem::path& file, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 7;
  image.height = 5;
  image.format = format;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(37 * i + 11);
  std::vector<std::uint8_t> colormap;
  if ((format & PNG_FORMAT_FLAG_COLORMAP) != 0) {
    image.colormap_entries = 16;
    colormap.resize(PNG_IMAGE_COLORMAP_SIZE(image));
    for (std::size_t i = 0; i < colormap.size(); ++i) colormap[i] = static_cast<std::uint8_t>(53 * i + 7);
    for (auto& p : pixels) p %= 16;
  }
  ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0,
                                    colormap.empty() ? nullptr : colormap.data()),
            0)
      << image.message;
}

}  // namespace

TEST(TextureFile, APngReadsAsSdlImageReadsIt) {
  // The game's pages, and PNGs of the other kinds a page could be saved as: grey, grey with
  // alpha, colour without alpha, a palette with alpha, and 16-bit channels.
  TempFolder folder;
  std::vector<std::string> files;
  for (const char* page : {"UI/Menu.png", "UI/Common.png", "UI/Load.png", "Pages/Bowl.png", "Court/Cast.png"})
    files.push_back(std::string(CARBCOURT_SOURCE_DIR) + "/assets/" + page);
  struct Kind {
    const char* name;
    png_uint_32 format;
  };
  for (const Kind& kind :
       {Kind{"grey", PNG_FORMAT_GRAY}, Kind{"grey-alpha", PNG_FORMAT_GA}, Kind{"rgb", PNG_FORMAT_RGB},
        Kind{"palette", PNG_FORMAT_RGBA_COLORMAP}, Kind{"16-bit", PNG_FORMAT_LINEAR_RGB_ALPHA}}) {
    const std::filesystem::path file = folder / (std::string(kind.name) + ".png");
    WritePng(file, kind.format);
    files.push_back(file.string());
  }
  for (const std::string& file : files) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> expected = ReadBySdlImage(file, &width, &height);
    ASSERT_FALSE(expected.empty()) << file << ": " << IMG_GetError();
    std::string error;
    auto texture = Texture::LoadFile(file, &error);
    ASSERT_NE(texture, nullptr) << file << ": " << error;
    EXPECT_EQ(texture->width(), width) << file;
    EXPECT_EQ(texture->height(), height) << file;
    EXPECT_TRUE(texture->rgba() == expected) << file;
    EXPECT_EQ(texture->file(), file);
  }
}

TEST(TextureFile, ABrokenPngIsAnErrorThatSaysSo) {
  TempFolder folder;
  const std::string whole = std::string(CARBCOURT_SOURCE_DIR) + "/assets/UI/Load.png";
  std::ifstream in(whole, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::size_t keep;  // bytes of the real page kept
    bool garbage;      // the rest overwritten
  };
  for (const Case& c : {Case{"signature-only", 8, false}, Case{"header-only", 33, false},
                        Case{"half", bytes.size() / 2, false}, Case{"scrambled", bytes.size(), true}}) {
    std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.keep));
    if (c.garbage) {
      for (std::size_t i = 200; i < cut.size(); ++i) cut[i] = static_cast<char>(i * 31);
    }
    const std::filesystem::path file = folder / (std::string(c.name) + ".png");
    std::ofstream(file, std::ios::binary).write(cut.data(), static_cast<std::streamsize>(cut.size()));
    std::string error;
    EXPECT_EQ(Texture::LoadFile(file.string(), &error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}
