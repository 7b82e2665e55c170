#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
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

// A 9 × 6 JPEG of `components` channels (grey, colour or CMYK), every channel varied or, `flat`,
// each channel c of every pixel 41 c + 3.
void WriteJpeg(const std::filesystem::path& file, int components, bool flat = false) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = 9;
  info.image_height = 6;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(9 * components));
  for (int y = 0; y < 6; ++y) {
    for (std::size_t i = 0; i < row.size(); ++i)
      row[i] = static_cast<std::uint8_t>(flat ? 41 * (i % components) + 3 : 41 * i + 29 * y + 3);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(out);
}

// The file read as a picture, checked against what SDL_image reads from it; null (and the test
// failed) when it differs.
std::shared_ptr<Texture> ReadAsSdlImageDoes(const std::string& file) {
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> expected = ReadBySdlImage(file, &width, &height);
  EXPECT_FALSE(expected.empty()) << file << ": " << IMG_GetError();
  std::string error;
  auto texture = Texture::LoadFile(file, &error);
  EXPECT_NE(texture, nullptr) << file << ": " << error;
  if (expected.empty() || texture == nullptr) return nullptr;
  EXPECT_EQ(texture->width(), width) << file;
  EXPECT_EQ(texture->height(), height) << file;
  EXPECT_TRUE(texture->rgba() == expected) << file;
  const bool same = texture->width() == width && texture->height() == height && texture->rgba() == expected;
  return same ? texture : nullptr;
}

std::vector<char> FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    auto texture = ReadAsSdlImageDoes(file);
    EXPECT_TRUE(texture != nullptr && texture->file() == file) << file;
  }
}

TEST(TextureFile, ABrokenPngIsAnErrorThatSaysSo) {
  TempFolder folder;
  const std::vector<char> bytes = FileBytes(std::string(CARBCOURT_SOURCE_DIR) + "/assets/UI/Load.png");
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

// The loading screen's backgrounds and JPEGs of the other kinds a picture could be saved as
// (grey, colour): the same pixels SDL_image reads, known to be opaque.
TEST(TextureFile, AJpegReadsAsSdlImageReadsItAndIsOpaque) {
  TempFolder folder;
  std::vector<std::string> files;
  for (const char* page : {"UI/LoadBackground.jpg", "UI/LoadBackgroundSmall.jpg"})
    files.push_back(std::string(CARBCOURT_SOURCE_DIR) + "/assets/" + page);
  for (int components : {1, 3}) {
    const std::filesystem::path file = folder / ("made-" + std::to_string(components) + ".jpg");
    WriteJpeg(file, components);
    files.push_back(file.string());
  }
  for (const std::string& file : files) {
    auto texture = ReadAsSdlImageDoes(file);
    EXPECT_TRUE(texture != nullptr && texture->opaque()) << file;
  }
}

// Image editors store CMYK JPEGs inverted: white paper is 255 in every channel.
TEST(TextureFile, ACmykJpegReadsAsItsColours) {
  TempFolder folder;
  const std::filesystem::path file = folder / "cmyk.jpg";
  WriteJpeg(file, 4, true);
  std::string error;
  auto texture = Texture::LoadFile(file.string(), &error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->width(), 9);
  EXPECT_EQ(texture->height(), 6);
  // Every pixel was stored as C, M, Y, K = 3, 44, 85, 126: R = C × K / 255 …
  for (std::size_t at = 0; at < texture->rgba().size(); at += 4) {
    const std::uint8_t* p = texture->rgba().data() + at;
    EXPECT_NEAR(p[0], 3 * 126 / 255, 2) << at / 4;
    EXPECT_NEAR(p[1], 44 * 126 / 255, 2) << at / 4;
    EXPECT_NEAR(p[2], 85 * 126 / 255, 2) << at / 4;
    EXPECT_EQ(p[3], 255) << at / 4;
  }
}

// A picture a player's copy could hold broken: each is refused, and the message says what is
// wrong (the file's name is added by whoever reports it, see SpriteAtlasTest).
TEST(TextureFile, ABrokenJpegOrAFileOfNoPictureIsAnErrorThatSaysWhatIsWrong) {
  TempFolder folder;
  const std::vector<char> bytes =
      FileBytes(std::string(CARBCOURT_SOURCE_DIR) + "/assets/UI/LoadBackgroundSmall.jpg");
  ASSERT_GT(bytes.size(), 4000u);
  struct Case {
    const char* name;
    std::size_t keep;  // bytes of the real background kept
    bool garbage;      // the rest overwritten
    const char* says;
  };
  for (const Case& c :
       {Case{"start-only", 3, false, "broken JPEG: "}, Case{"header-only", 600, false, "broken JPEG: "},
        Case{"half", bytes.size() / 2, false, "broken JPEG: Premature end of JPEG file"},
        Case{"scrambled", bytes.size(), true, "broken JPEG: "},
        Case{"empty", 0, false, "neither a PNG nor a JPEG picture"}}) {
    std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.keep));
    if (c.garbage) {
      for (std::size_t i = 400; i < cut.size(); ++i) cut[i] = static_cast<char>(i * 31);
    }
    const std::filesystem::path file = folder / (std::string(c.name) + ".jpg");
    std::ofstream(file, std::ios::binary).write(cut.data(), static_cast<std::streamsize>(cut.size()));
    std::string error;
    EXPECT_EQ(Texture::LoadFile(file.string(), &error), nullptr) << c.name;
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.name << ": " << error;
    EXPECT_GT(error.size(), std::string_view("broken JPEG: ").size()) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_EQ(Texture::LoadFile((folder / "missing.jpg").string(), &error), nullptr);
  EXPECT_EQ(error, "it could not be opened");

  // A frame header claiming a picture 40,000 pixels wide is refused before anything is decoded.
  std::vector<char> wide = bytes;
  const std::string frameStart = "\xff\xc0";
  auto at = std::search(wide.begin(), wide.end(), frameStart.begin(), frameStart.end());
  ASSERT_NE(at, wide.end());
  at[7] = static_cast<char>(40000 >> 8);  // marker 2, length 2, precision 1, height 2, width 2
  at[8] = static_cast<char>(40000 & 0xff);
  std::ofstream(folder / "wide.jpg", std::ios::binary)
      .write(wide.data(), static_cast<std::streamsize>(wide.size()));
  EXPECT_EQ(Texture::LoadFile((folder / "wide.jpg").string(), &error), nullptr);
  EXPECT_EQ(error, "the picture is 40000 x 720 pixels, larger than any screen can take");
}

// Screenshots and made pages are written as PNGs: what is read back is what was written; a file
// that cannot be written says why.
TEST(TextureFile, APictureSavedAsPngReadsBackTheSameAndAnUnwritablePathSaysWhy) {
  TempFolder folder;
  std::vector<std::uint8_t> rgba(13u * 4u * 4u);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(59 * i + 17);
  Texture picture(13, 4, rgba, "varied");
  std::string error;
  ASSERT_TRUE(picture.SavePng((folder / "saved.png").string(), &error)) << error;
  auto back = Texture::LoadFile((folder / "saved.png").string(), &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->width(), 13);
  EXPECT_EQ(back->height(), 4);
  EXPECT_TRUE(back->rgba() == rgba);
  EXPECT_FALSE(back->opaque()) << "a PNG with alpha";

  error.clear();
  EXPECT_FALSE(picture.SavePng((folder / "no-such-folder" / "saved.png").string(), &error));
  EXPECT_FALSE(error.empty());
}
