#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/PictureFile.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};

// `count` white RGBA pixels with the alphas of `alpha`. A whole pixel is written at a time (the
// compiler then does many at once): glyph pages are sent to the device this way, a few MB for
// a screen of new text, in the frame that shows it.
void WhiteWithAlpha(const std::uint8_t* alpha, int count, std::uint8_t* out) {
  if constexpr (std::endian::native == std::endian::little) {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t pixel = 0x00ffffffu | (static_cast<std::uint32_t>(alpha[i]) << 24u);
      std::memcpy(out + static_cast<std::size_t>(i) * 4u, &pixel, sizeof pixel);
    }
  } else {
    for (int i = 0; i < count; ++i, out += 4) {
      out[0] = out[1] = out[2] = 255;
      out[3] = alpha[i];
    }
  }
}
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
}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::string& filePath, std::string* error) {
  PictureFile read = PictureFile::Read(filePath);
  if (!read.error.empty()) {
    if (error != nullptr) *error = read.error;
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(read.width, read.height, std::move(read.rgba), filePath);
  texture->opaque_ = read.opaque;
  texture->file_ = filePath;
  return texture;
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
  if (blocksOnly_) {
    // Clear, with the blocks over it in the order they were written.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width), 0);
    for (int row = 0; row < height; ++row)
      WhiteWithAlpha(clear.data(), width, out + static_cast<std::size_t>(row) * width * 4u);
    for (const Block& b : blocks_) {
      const int x0 = std::max(x, b.x);
      const int y0 = std::max(y, b.y);
      const int x1 = std::min(x + width, b.x + b.width);
      const int y1 = std::min(y + height, b.y + b.height);
      for (int row = y0; row < y1; ++row) {
        WhiteWithAlpha(unsent_.data() + b.at + static_cast<std::size_t>(row - b.y) * b.width + (x0 - b.x),
                       x1 - x0, out + (static_cast<std::size_t>(row - y) * width + (x0 - x)) * 4u);
      }
    }
    return;
  }
  const std::uint8_t* pixels = coverage_ ? nullptr : rgba().data();
  for (int row = 0; row < height; ++row) {
    const std::size_t at = static_cast<std::size_t>(y + row) * width_ + x;
    std::uint8_t* to = out + static_cast<std::size_t>(row) * width * 4u;
    if (pixels != nullptr) {
      std::memcpy(to, pixels + at * 4u, static_cast<std::size_t>(width) * 4u);
      continue;
    }
    WhiteWithAlpha(alpha_.data() + at, width, to);
  }
}

void Texture::DropBuiltRgba() {
  if (coverage_ && !rgba_.empty()) std::vector<std::uint8_t>().swap(rgba_);
}

const std::vector<std::uint8_t>& Texture::rgba() const {
  if (coverage_) {
    if (rgba_.empty()) {
      rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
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
  texture->blocksOnly_ = true;  // clear: nothing kept until written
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
  if (blocksOnly_) {
    KeepBlock(x0, y0, x1, y1, from, x, y, width, bytesPerPixel, 0);
    Changed(x0, y0, x1 - x0, y1 - y0);
    return;
  }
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

void Texture::KeepBlock(int x0, int y0, int x1, int y1, const std::uint8_t* from, int fromX, int fromY,
                        int fromWidth, int bytesPerPixel, std::uint8_t fill) {
  const Block block{revision_ + 1, x0, y0, x1 - x0, y1 - y0, unsent_.size()};
  const auto across = static_cast<std::size_t>(block.width);
  unsent_.resize(unsent_.size() + across * static_cast<std::size_t>(block.height), fill);
  if (from != nullptr) {
    const auto step = static_cast<std::size_t>(bytesPerPixel);
    for (int row = y0; row < y1; ++row) {
      const std::uint8_t* source =
          from + (static_cast<std::size_t>(row - fromY) * fromWidth + (x0 - fromX)) * step;
      std::uint8_t* to = unsent_.data() + block.at + static_cast<std::size_t>(row - y0) * across;
      if (step == 1) {
        std::memcpy(to, source, across);
      } else {
        for (std::size_t i = 0; i < across; ++i) to[i] = source[i * step + 3u];
      }
    }
  }
  blocks_.push_back(block);
  // Off the device, blocks that would take more room than the whole picture become it.
  if (!onDeviceOnly_ && unsent_.size() > static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
    MakeWhole();
}

void Texture::MakeWhole() const {
  alpha_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  for (const Block& b : blocks_) {
    for (int row = 0; row < b.height; ++row) {
      std::memcpy(alpha_.data() + static_cast<std::size_t>(b.y + row) * width_ + b.x,
                  unsent_.data() + b.at + static_cast<std::size_t>(row) * b.width,
                  static_cast<std::size_t>(b.width));
    }
  }
  blocks_.clear();
  std::vector<std::uint8_t>().swap(unsent_);
  blocksOnly_ = false;
}

void Texture::SentToDevice(std::uint64_t revision) const {
  if (!coverage_) return;
  if (!onDeviceOnly_) {
    if (revision != revision_) return;  // the device lacks some writes: the main copy still counts
    onDeviceOnly_ = true;
    blocksOnly_ = true;
    std::vector<std::uint8_t>().swap(alpha_);
    std::vector<std::uint8_t>().swap(rgba_);
  }
  std::erase_if(blocks_, [revision](const Block& b) { return b.revision <= revision; });
  std::erase_if(changes_, [revision](const Change& c) { return c.revision <= revision; });
  // The room stays for the next frame's glyphs (LetGoOfSpareRoom gives it back).
  if (blocks_.empty()) unsent_.clear();
}

void Texture::LetGoOfSpareRoom() const {
  if (!blocks_.empty()) return;
  std::vector<std::uint8_t>().swap(unsent_);
  std::vector<Block>().swap(blocks_);
  if (onDeviceOnly_ && changes_.empty()) std::vector<Change>().swap(changes_);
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
  // On the device only, every change not yet sent is needed: there is no whole picture to send.
  if (changes_.size() >= kKeptChanges && !onDeviceOnly_)
    changes_.erase(changes_.begin(), changes_.begin() + kKeptChanges / 2);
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
    if (blocksOnly_) {
      KeepBlock(0, y0, width_, y1, nullptr, 0, 0, 0, 1, a);
    } else {
      std::memset(alpha_.data() + static_cast<std::size_t>(y0) * width_, a,
                  static_cast<std::size_t>(y1 - y0) * width_);
    }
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
  // Read pixel by pixel, a picture that is not on a device is made whole once.
  if (blocksOnly_ && !onDeviceOnly_) MakeWhole();
  if (onDeviceOnly_) {
    for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b) {
      if (x >= b->x && y >= b->y && x < b->x + b->width && y < b->y + b->height)
        return unsent_[b->at + static_cast<std::size_t>(y - b->y) * b->width + (x - b->x)];
    }
    return 0;
  }
  if (coverage_) return alpha_[static_cast<std::size_t>(y) * width_ + x];
  return rgba()[(static_cast<std::size_t>(y) * width_ + x) * 4u + 3u];
}

bool Texture::SavePng(const std::string& filePath, std::string* error) const {
  return PictureFile::WritePng(filePath, width_, height_, rgba().data(), width_ * 4, error);
}

}  // namespace engine
