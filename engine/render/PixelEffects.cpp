/*
 * Edits pictures pixel by pixel on the CPU. CopyRegion takes a copy out of a texture, and the mask
 * and dissolve steps change that copy in place, so the texture stays as it was. A hidden pixel has
 * all four bytes cleared, colour as well as alpha. The noise depends on coordinates alone, so
 * equal inputs give equal pictures and a result can be cached.
 */
#include "engine/render/PixelEffects.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Unsigned arithmetic wraps, so negative coordinates work too. The low 24 bits are kept because a
// float holds them exactly, which keeps the result from 0 up to just below 1.
float Hash01(int x, int y) {
  auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Blends the hashes of the four surrounding grid points. Rounding down, not toward zero, keeps the
// fractions within 0..1 for negative input. The curve flattens at grid lines to avoid creases
// there: 0.25 becomes 0.15625.
float SmoothNoise(float x, float y) {
  int x0 = static_cast<int>(std::floor(x));
  int y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0);
  float fy = y - static_cast<float>(y0);
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  float top = Lerp(Hash01(x0, y0), Hash01(x0 + 1, y0), fx);
  float bottom = Lerp(Hash01(x0, y0 + 1), Hash01(x0 + 1, y0 + 1), fx);
  return Lerp(top, bottom, fy);
}

}  // namespace

PixelImage PixelEffects::CopyRegion(const Texture& texture, const Rect& texels) {
  int x0 = static_cast<int>(std::lround(texels.x));
  int y0 = static_cast<int>(std::lround(texels.y));
  int w = static_cast<int>(std::lround(texels.width));
  int h = static_cast<int>(std::lround(texels.height));
  PixelImage image;
  if (w <= 0 || h <= 0) return image;
  image.width = w;
  image.height = h;
  // Texels outside the texture stay transparent and the size stays as asked: a region from x = -2,
  // 4 wide, has two clear columns, then texture columns 0 and 1.
  image.rgba.assign(static_cast<std::size_t>(w) * h * 4u, 0);
  for (int y = 0; y < h; ++y) {
    int sy = y0 + y;
    if (sy < 0 || sy >= texture.height()) continue;
    for (int x = 0; x < w; ++x) {
      int sx = x0 + x;
      if (sx < 0 || sx >= texture.width()) continue;
      std::memcpy(&image.rgba[(static_cast<std::size_t>(y) * w + x) * 4u],
                  &texture.rgba()[(static_cast<std::size_t>(sy) * texture.width() + sx) * 4u], 4);
    }
  }
  return image;
}

void PixelEffects::ApplyMasks(PixelImage& image, const Affine2D& imageToScreen, MaskInteraction interaction,
                              const std::vector<DrawMask>& masks) {
  if (interaction == MaskInteraction::None || image.width == 0) return;
  const int w = image.width;
  const int h = image.height;
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(w) * h, 0);
  for (const DrawMask& mask : masks) {
    if (mask.texture == nullptr) continue;
    Affine2D screenToMask = mask.toScreen.Inverse();
    Affine2D imageToMask = screenToMask * imageToScreen;
    Affine2D maskToImage = imageToMask.Inverse();
    float mdet = imageToMask.a * imageToMask.d - imageToMask.b * imageToMask.c;
    // A mask squashed to a line or point has no usable inverse and covers nothing.
    if (mdet == 0.0f) continue;
    // Only the image pixels under the mask's rectangle need a look.
    float mw = mask.texels.width;
    float mh = mask.texels.height;
    Rect box = maskToImage.BoundsOf(mw, mh);
    int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(box.x + box.width)));
    int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(box.y + box.height)));
    // Coverage needs alpha above the cutoff: 0.5 gives 127, so 128 covers and 127 does not.
    auto cutoff = static_cast<int>(mask.alphaCutoff * 255.0f);
    int ox = static_cast<int>(std::lround(mask.texels.x));
    int oy = static_cast<int>(std::lround(mask.texels.y));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // The pixel's centre is tested, not its corner.
        Vector2 q = imageToMask.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        if (q.x < 0.0f || q.y < 0.0f || q.x >= mw || q.y >= mh) continue;
        int alpha = mask.texture->AlphaAt(ox + static_cast<int>(q.x), oy + static_cast<int>(q.y));
        if (alpha > cutoff) covered[static_cast<std::size_t>(y) * w + x] = 1;
      }
    }
  }
  // Masks add up: a pixel under one of them counts as covered. With no usable mask,
  // VisibleInsideMask clears the whole image and VisibleOutsideMask leaves it alone.
  bool keepCovered = interaction == MaskInteraction::VisibleInsideMask;
  for (std::size_t i = 0; i < covered.size(); ++i) {
    if ((covered[i] != 0) != keepCovered) std::memset(&image.rgba[i * 4u], 0, 4);
  }
}

float PixelEffects::DissolveLevel(int x, int y, int width, int height) {
  // Height makes up four fifths of the level: in a picture 100 high, v is 0.995 in the top row and
  // 0.005 in the bottom one. Noise cells are a twelfth of the shorter side, so 10 pixels for 120 ×
  // 240, and at least 2.
  float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height > 0 ? height : 1);
  float cell = std::max(2.0f, static_cast<float>(std::min(width, height)) / 12.0f);
  float n = SmoothNoise(static_cast<float>(x) / cell, static_cast<float>(y) / cell);
  return 0.8f * v + 0.2f * n;
}

void PixelEffects::ApplyDissolve(PixelImage& image, float height, float edgeWidth) {
  // Written as a negation so that NaN returns here too.
  if (!(height > 0.0f)) return;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4u];
      float level = DissolveLevel(x, y, image.width, image.height);
      if (level < height) {
        std::memset(p, 0, 4);
      } else if (edgeWidth > 0.0f && level < height + edgeWidth) {
        // Warm glow fading out away from the edge.
        float k = 1.0f - (level - height) / edgeWidth;
        // With height 0.5 and an edge of 0.1, a level of 0.525 gives k = 0.75, turning a red of 55
        // into 205. Alpha is left alone, so clear pixels stay clear.
        const float glow[3] = {255.0f, 190.0f, 70.0f};
        for (int ch = 0; ch < 3; ++ch) {
          p[ch] = static_cast<std::uint8_t>(Lerp(static_cast<float>(p[ch]), glow[ch], k));
        }
      }
    }
  }
}

}  // namespace engine
