#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture file's pixels: PNGs and JPEGs read with libpng and libjpeg straight into RGBA rows
// (4 bytes a pixel, rows from the top), the values as stored (no gamma or colour-space change),
// and PNGs written. Used by pictures and by the window's icon.
class PictureFile {
 public:
  // Reads `filePath`; on failure the pixels are empty and `error` says what is wrong (that it
  // could not be opened, is neither a PNG nor a JPEG, or libpng's or libjpeg's own words, for a
  // JPEG after "broken JPEG: ").
  static PictureFile Read(const std::string& filePath);
  // Writes width × height RGBA pixels (rows `rowBytes` apart) as a PNG file; false with `error`
  // set when it can't.
  static bool WritePng(const std::string& filePath, int width, int height, const std::uint8_t* rgba,
                       int rowBytes, std::string* error);

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool opaque = false;  // the file holds no alpha: every pixel is fully opaque
  std::string error;    // empty when read
};

}  // namespace engine
