#include "engine/storage/PictureFile.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint32_t kLargestSide = 1u << 15;  // wider or taller than any device takes

// libpng and libjpeg report a broken file by jumping back to where the read began; everything
// the read fills lives in `PictureFile`, outside the jumping function's own variables.
struct PngRead {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
  PictureFile* out = nullptr;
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
PictureFile ReadPng(const std::string& filePath) {
  PictureFile out;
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
  PictureFile* out = nullptr;
};

void OnJpegError(j_common_ptr info) {
  auto* read = reinterpret_cast<JpegRead*>(info->client_data);
  char message[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, message);
  read->out->error = std::string("broken JPEG: ") + message;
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
  if (read.info.image_width > kLargestSide || read.info.image_height > kLargestSide) {
    read.out->error = "the picture is " + std::to_string(read.info.image_width) + " x " +
                      std::to_string(read.info.image_height) + " pixels, larger than any screen can take";
    return false;
  }
  // Four channels are CMYK, as stored by image editors (inverted); the rest come out as RGBA.
  const bool cmyk = read.info.num_components == 4;
  read.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&read.info);
  const JDIMENSION width = read.info.output_width;
  const JDIMENSION height = read.info.output_height;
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
    read.out->error = "broken JPEG: " + read.firstWarning;
    return false;
  }
  read.out->opaque = true;
  return true;
}

// A JPEG decoded by libjpeg straight into the picture's RGBA pixels.
PictureFile ReadJpeg(const std::string& filePath) {
  PictureFile out;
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
  if (!DecodeJpeg(read)) out.rgba.clear();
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

PictureFile PictureFile::Read(const std::string& filePath) {
  PictureFile read;
  switch (KindOf(filePath)) {
    case PictureKind::kPng: read = ReadPng(filePath); break;
    case PictureKind::kJpeg: read = ReadJpeg(filePath); break;
    case PictureKind::kOther: read.error = "neither a PNG nor a JPEG picture"; break;
    case PictureKind::kUnreadable: read.error = "it could not be opened"; break;
  }
  return read;
}

bool PictureFile::WritePng(const std::string& filePath, int width, int height, const std::uint8_t* rgba,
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

}  // namespace engine
