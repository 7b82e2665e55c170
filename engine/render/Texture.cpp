#include "engine/render/Texture.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : id_(g_nextTextureId++),
      width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      rgba_(std::move(rgba)),
      name_(std::move(name)) {
  rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
}

namespace {

constexpr std::uint32_t kLargestSide = 1u << 15;  // wider or taller than any device takes

// What a reader hands back: the pixels, or what is wrong with the file.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool opaque = false;  // the file holds no alpha
  std::string error;
};

// libpng and libjpeg report a broken file by jumping back to where the read began; everything
// the read fills lives in `Decoded`, outside the jumping function's own variables.
struct PngRead {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
  Decoded* out = nullptr;
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
  read->out->error = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Reads every kind of PNG into RGBA as stored: palettes and grey expanded, 16-bit channels cut
// to their high byte, no gamma or colour-space conversion (a page shows the values it holds).
bool DecodePng(PngRead& read) {
  if (setjmp(png_jmpbuf(read.png)) != 0) return false;
  png_init_io(read.png, read.file);
  png_read_info(read.png, read.info);
  const png_uint_32 width = png_get_image_width(read.png, read.info);
  const png_uint_32 height = png_get_image_height(read.png, read.info);
  if (width > kLargestSide || height > kLargestSide) {
    read.out->error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels, larger than any screen can take";
    return false;
  }
  const int type = png_get_color_type(read.png, read.info);
  const bool hasTransparency = png_get_valid(read.png, read.info, PNG_INFO_tRNS) != 0;
  read.out->opaque = (type & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency;
  png_set_strip_16(read.png);
  png_set_packing(read.png);
  png_set_expand(read.png);  // palette to RGB, grey under 8 bits to 8, transparency to alpha
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(read.png);
  png_set_add_alpha(read.png, 0xff, PNG_FILLER_AFTER);  // only where the file has none
  png_set_interlace_handling(read.png);
  png_read_update_info(read.png, read.info);
  read.out->width = static_cast<int>(width);
  read.out->height = static_cast<int>(height);
  read.out->rgba.resize(static_cast<std::size_t>(width) * height * 4u);
  read.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    read.rows[y] = read.out->rgba.data() + static_cast<std::size_t>(y) * width * 4u;
  png_read_image(read.png, read.rows.data());
  png_read_end(read.png, nullptr);
  return true;
}

// A PNG decoded by libpng straight into the picture's RGBA pixels: one copy of the picture in
// memory while it is read.
Decoded ReadPng(const std::string& filePath) {
  Decoded out;
  PngRead read;
  read.out = &out;
  read.file = std::fopen(filePath.c_str(), "rb");
  if (read.file == nullptr) {
    out.error = "it could not be opened";
    return out;
  }
  read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnPngError, OnPngWarning);
  read.info = read.png != nullptr ? png_create_info_struct(read.png) : nullptr;
  if (read.info == nullptr) {
    out.error = "out of memory";
  } else if (!DecodePng(read)) {
    out.rgba.clear();
    if (out.error.empty()) out.error = "broken PNG";
  }
  png_destroy_read_struct(read.png != nullptr ? &read.png : nullptr,
                          read.info != nullptr ? &read.info : nullptr, nullptr);
  std::fclose(read.file);
  return out;
}

struct JpegRead {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  std::jmp_buf jump{};
  std::string firstWarning;
  std::FILE* file = nullptr;
  Decoded* out = nullptr;
};

void OnJpegError(j_common_ptr info) {
  auto* read = reinterpret_cast<JpegRead*>(info->client_data);
  char message[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, message);
  read->out->error = message;
  std::longjmp(read->jump, 1);
}

// libjpeg goes on past damaged data (a file cut short reads as grey below the cut) and only
// warns: the first warning is kept, and the picture is refused with it.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // traces, not warnings
  auto* read = reinterpret_cast<JpegRead*>(info->client_data);
  if (!read->firstWarning.empty()) return;
  char message[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, message);
  read->firstWarning = message;
}

bool DecodeJpeg(JpegRead& read) {
  if (setjmp(read.jump) != 0) return false;
  jpeg_stdio_src(&read.info, read.file);
  jpeg_read_header(&read.info, TRUE);
  // Four channels are CMYK, as stored by image editors (inverted); the rest come out as RGBA.
  const bool cmyk = read.info.num_components == 4;
  read.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&read.info);
  const JDIMENSION width = read.info.output_width;
  const JDIMENSION height = read.info.output_height;
  if (width > kLargestSide || height > kLargestSide) {
    read.out->error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels, larger than any screen can take";
    return false;
  }
  read.out->width = static_cast<int>(width);
  read.out->height = static_cast<int>(height);
  read.out->rgba.resize(static_cast<std::size_t>(width) * height * 4u);
  while (read.info.output_scanline < height) {
    JSAMPROW row = read.out->rgba.data() + static_cast<std::size_t>(read.info.output_scanline) * width * 4u;
    jpeg_read_scanlines(&read.info, &row, 1);
    if (cmyk) {
      for (JDIMENSION x = 0; x < width; ++x, row += 4) {
        const unsigned k = row[3];
        row[0] = static_cast<std::uint8_t>(row[0] * k / 255u);
        row[1] = static_cast<std::uint8_t>(row[1] * k / 255u);
        row[2] = static_cast<std::uint8_t>(row[2] * k / 255u);
        row[3] = 255;
      }
    }
  }
  jpeg_finish_decompress(&read.info);
  if (!read.firstWarning.empty()) {
    read.out->error = read.firstWarning;
    return false;
  }
  read.out->opaque = true;
  return true;
}

// A JPEG decoded by libjpeg straight into the picture's RGBA pixels.
Decoded ReadJpeg(const std::string& filePath) {
  Decoded out;
  JpegRead read;
  read.out = &out;
  read.file = std::fopen(filePath.c_str(), "rb");
  if (read.file == nullptr) {
    out.error = "it could not be opened";
    return out;
  }
  read.info.err = jpeg_std_error(&read.errors);
  read.errors.error_exit = OnJpegError;
  read.errors.emit_message = OnJpegMessage;
  read.info.client_data = &read;
  jpeg_create_decompress(&read.info);
  if (!DecodeJpeg(read)) {
    out.rgba.clear();
    out.error = "broken JPEG: " + out.error;
  }
  jpeg_destroy_decompress(&read.info);
  std::fclose(read.file);
  return out;
}

enum class PictureKind { kPng, kJpeg, kOther, kUnreadable };

PictureKind KindOf(const std::string& filePath) {
  static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::uint8_t kJpegStart[] = {0xff, 0xd8, 0xff};
  std::uint8_t start[sizeof kPngSignature] = {};
  std::FILE* file = std::fopen(filePath.c_str(), "rb");
  if (file == nullptr) return PictureKind::kUnreadable;
  const std::size_t got = std::fread(start, 1, sizeof start, file);
  std::fclose(file);
  if (got == sizeof start && std::memcmp(start, kPngSignature, sizeof kPngSignature) == 0)
    return PictureKind::kPng;
  if (got >= sizeof kJpegStart && std::memcmp(start, kJpegStart, sizeof kJpegStart) == 0)
    return PictureKind::kJpeg;
  return PictureKind::kOther;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::string& filePath, std::string* error) {
  Decoded decoded;
  switch (KindOf(filePath)) {
    case PictureKind::kPng: decoded = ReadPng(filePath); break;
    case PictureKind::kJpeg: decoded = ReadJpeg(filePath); break;
    case PictureKind::kOther: decoded.error = "neither a PNG nor a JPEG picture"; break;
    case PictureKind::kUnreadable: decoded.error = "it could not be opened"; break;
  }
  if (!decoded.error.empty()) {
    if (error != nullptr) *error = decoded.error;
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(decoded.width, decoded.height, std::move(decoded.rgba), filePath);
  texture->opaque_ = decoded.opaque;
  texture->file_ = filePath;
  return texture;
}

bool Texture::WritePngFile(const std::string& filePath, int width, int height, const std::uint8_t* rgba,
                           int rowBytes, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(std::max(width, 0));
  image.height = static_cast<png_uint_32>(std::max(height, 0));
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, filePath.c_str(), 0, rgba, rowBytes, nullptr) != 0) return true;
  if (error != nullptr) *error = image.message[0] != '\0' ? image.message : "the PNG could not be written";
  png_image_free(&image);
  return false;
}

Texture::Texture(int width, int height, std::string file)
    : id_(g_nextTextureId++),
      width_(width),
      height_(height),
      released_(true),
      read_(false),
      name_(file),
      file_(std::move(file)) {}

std::shared_ptr<Texture> Texture::OpenFile(const std::string& filePath, std::string* error) {
  // A PNG starts with its 8-byte signature and the IHDR chunk: length, "IHDR", then the width
  // and height as big-endian 32-bit numbers.
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::uint8_t header[24] = {};
  std::FILE* file = std::fopen(filePath.c_str(), "rb");
  std::size_t got = file != nullptr ? std::fread(header, 1, sizeof header, file) : 0;
  if (file != nullptr) std::fclose(file);
  auto number = [&](int at) {
    return static_cast<std::uint32_t>(header[at]) << 24 | static_cast<std::uint32_t>(header[at + 1]) << 16 |
           static_cast<std::uint32_t>(header[at + 2]) << 8 | static_cast<std::uint32_t>(header[at + 3]);
  };
  const std::uint32_t width = number(16);
  const std::uint32_t height = number(20);
  const bool png = got == sizeof header && std::memcmp(header, kSignature, sizeof kSignature) == 0 &&
                   std::memcmp(header + 12, "IHDR", 4) == 0;
  if (!png || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
    return LoadFile(filePath, error);
  return std::shared_ptr<Texture>(new Texture(static_cast<int>(width), static_cast<int>(height), filePath));
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (surface == nullptr) return nullptr;
  // Converted straight into the picture's own pixels: a decoded page is held twice at most
  // (the surface and the picture), never three times through a converted surface between.
  const int w = surface->w;
  const int h = surface->h;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4u);
  SDL_LockSurface(surface);
  int rc = SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                             SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
  SDL_UnlockSurface(surface);
  if (rc != 0) {
    // Palettes and other formats SDL_ConvertPixels does not take go through a converted copy.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (converted == nullptr) return nullptr;
    SDL_LockSurface(converted);
    for (int y = 0; y < h; ++y) {
      std::memcpy(rgba.data() + static_cast<std::size_t>(y) * w * 4u,
                  static_cast<const std::uint8_t*>(converted->pixels) +
                      static_cast<std::size_t>(y) * converted->pitch,
                  static_cast<std::size_t>(w) * 4u);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
  }
  auto texture = std::make_shared<Texture>(w, h, std::move(rgba), std::move(name));
  const SDL_PixelFormat* format = surface->format;
  texture->opaque_ = !SDL_ISPIXELFORMAT_ALPHA(format->format) && format->palette == nullptr &&
                     SDL_HasColorKey(surface) == SDL_FALSE;
  return texture;
}

void Texture::CopyRgba(int x, int y, int width, int height, std::uint8_t* out) const {
  const std::uint8_t* pixels = coverage_ ? nullptr : rgba().data();
  for (int row = 0; row < height; ++row) {
    const std::size_t at = static_cast<std::size_t>(y + row) * width_ + x;
    std::uint8_t* to = out + static_cast<std::size_t>(row) * width * 4u;
    if (pixels != nullptr) {
      std::memcpy(to, pixels + at * 4u, static_cast<std::size_t>(width) * 4u);
      continue;
    }
    for (int i = 0; i < width; ++i, to += 4) {
      to[0] = to[1] = to[2] = 255;
      to[3] = alpha_[at + static_cast<std::size_t>(i)];
    }
  }
}

void Texture::DropBuiltRgba() {
  if (coverage_ && !rgba_.empty()) std::vector<std::uint8_t>().swap(rgba_);
}

const std::vector<std::uint8_t>& Texture::rgba() const {
  if (coverage_) {
    if (rgba_.empty() && !alpha_.empty()) {
      rgba_.resize(alpha_.size() * 4u);
      CopyRgba(0, 0, width_, height_, rgba_.data());
    }
    return rgba_;
  }
  if (!released_) return rgba_;
  released_ = false;
  const bool again = read_;
  read_ = true;
  std::string error;
  std::shared_ptr<Texture> file = LoadFile(file_, &error);
  if (file != nullptr && file->width_ == width_ && file->height_ == height_) {
    rgba_ = std::move(file->rgba_);
  } else {
    LogError(std::string(again ? "Texture could not be read again: " : "Texture could not be read: ") +
             file_ + (file == nullptr ? " (" + error + ")" : " (its size changed)"));
    rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4u, 0);  // transparent
  }
  return rgba_;
}

void Texture::ReleasePixels() const {
  if (file_.empty() || released_) return;
  released_ = true;
  std::vector<std::uint8_t>().swap(rgba_);
}

std::shared_ptr<Texture> Texture::Coverage(int width, int height, std::string name) {
  auto texture = std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{}, std::move(name));
  texture->width_ = std::max(width, 0);
  texture->height_ = std::max(height, 0);
  texture->coverage_ = true;
  texture->alpha_.assign(
      static_cast<std::size_t>(texture->width_) * static_cast<std::size_t>(texture->height_), 0);
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a, std::string name) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4u);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
  return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

namespace {
// Changes kept for renderers catching up; an older revision uploads the whole picture.
constexpr std::size_t kKeptChanges = 1024;
// A write joins the latest change when it starts at most this many pixels right of it on the
// same top row (glyphs on a shelf stand their padding apart), while the two span no wider
// than kJoinedWidth: a renderer that had sent the change sends the strip again.
constexpr int kJoinGap = 4;
constexpr int kJoinedWidth = 256;
}  // namespace

void Texture::Write(int x, int y, int width, int height, const std::uint8_t* rgba) {
  WriteBlock(x, y, width, height, rgba, 4);
}

void Texture::WriteAlpha(int x, int y, int width, int height, const std::uint8_t* alpha) {
  WriteBlock(x, y, width, height, alpha, 1);
}

void Texture::WriteBlock(int x, int y, int width, int height, const std::uint8_t* from, int bytesPerPixel) {
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_);
  const int y1 = std::min(y + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  DropBuiltRgba();
  opaque_ = false;
  const auto step = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t across = static_cast<std::size_t>(x1 - x0);
  for (int row = y0; row < y1; ++row) {
    const std::uint8_t* source = from + (static_cast<std::size_t>(row - y) * width + (x0 - x)) * step;
    const std::size_t at = static_cast<std::size_t>(row) * width_ + x0;
    if (coverage_) {
      std::uint8_t* to = alpha_.data() + at;
      if (step == 1) {
        std::memcpy(to, source, across);
      } else {
        for (std::size_t i = 0; i < across; ++i) to[i] = source[i * 4u + 3u];
      }
    } else if (step == 4) {
      std::memcpy(rgba_.data() + at * 4u, source, across * 4u);
    } else {
      std::uint8_t* to = rgba_.data() + at * 4u + 3u;
      for (std::size_t i = 0; i < across; ++i) to[i * 4u] = source[i];
    }
  }
  Changed(x0, y0, x1 - x0, y1 - y0);
}

void Texture::Changed(int x, int y, int width, int height) {
  ++revision_;
  if (!changes_.empty()) {
    Change& last = changes_.back();
    const int lastRight = last.x + last.width;
    if (y == last.y && x >= lastRight && x <= lastRight + kJoinGap && x + width - last.x <= kJoinedWidth) {
      last.revision = revision_;
      last.width = x + width - last.x;
      last.height = std::max(last.height, height);
      return;
    }
  }
  if (changes_.size() >= kKeptChanges) changes_.erase(changes_.begin(), changes_.begin() + kKeptChanges / 2);
  changes_.push_back({revision_, revision_, x, y, width, height});
}

void Texture::Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  FillRows(0, height_, r, g, b, a);
  // Everything changed: older changes need not be sent.
  if (!changes_.empty()) changes_.erase(changes_.begin(), changes_.end() - 1);
}

void Texture::FillRows(int y, int rows, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const int y0 = std::max(y, 0);
  const int y1 = std::min(y + rows, height_);
  if (y0 >= y1) return;
  opaque_ = false;
  if (coverage_) {
    DropBuiltRgba();
    std::memset(alpha_.data() + static_cast<std::size_t>(y0) * width_, a,
                static_cast<std::size_t>(y1 - y0) * width_);
    Changed(0, y0, width_, y1 - y0);
    return;
  }
  // One pixel, then the filled part copied onto what follows it, doubling each time.
  std::uint8_t* start = rgba_.data() + static_cast<std::size_t>(y0) * width_ * 4u;
  const std::size_t bytes = static_cast<std::size_t>(y1 - y0) * width_ * 4u;
  const std::uint8_t pixel[4] = {r, g, b, a};
  std::memcpy(start, pixel, 4);
  for (std::size_t done = 4; done < bytes;) {
    const std::size_t n = std::min(done, bytes - done);
    std::memcpy(start + done, start, n);
    done += n;
  }
  Changed(0, y0, width_, y1 - y0);
}

bool Texture::ChangesSince(std::uint64_t since, std::vector<Change>& out) const {
  out.clear();
  if (since >= revision_) return true;
  if (changes_.empty() || changes_.front().first > since + 1) return false;
  for (const Change& c : changes_) {
    if (c.revision > since) out.push_back(c);
  }
  return true;
}

std::uint8_t Texture::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (coverage_) return alpha_[static_cast<std::size_t>(y) * width_ + x];
  return rgba()[(static_cast<std::size_t>(y) * width_ + x) * 4u + 3u];
}

bool Texture::SavePng(const std::string& filePath, std::string* error) const {
  return WritePngFile(filePath, width_, height_, rgba().data(), width_ * 4, error);
}

}  // namespace engine
