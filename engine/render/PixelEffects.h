#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// A small RGBA picture (bytes R, G, B, A, rows from the top) that effects work on.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The per-pixel effects of sprite drawing, done once on the CPU and cached by the renderer
// while their inputs stay the same: sprite masks and the dissolve shader.
class PixelEffects {
 public:
  // The pixels of a texture region (rounded to whole pixels).
  static PixelImage CopyRegion(const Texture& texture, const Rect& texels);

  // Cuts the mask shapes out of `image` (VisibleOutsideMask) or keeps only what lies inside
  // them (VisibleInsideMask). `imageToScreen` places the image's pixels on screen, as each
  // mask's `toScreen` places its own; only their relative placement matters.
  static void ApplyMasks(PixelImage& image, const Affine2D& imageToScreen, MaskInteraction interaction,
                         const std::vector<DrawMask>& masks);

  // The dissolve height (0..1) at which a pixel of a width × height picture vanishes: low rows
  // go first, with a ragged edge from smooth noise.
  static float DissolveLevel(int x, int y, int width, int height);
  // Hides every pixel whose level is below `height`; pixels just above it (within
  // `edgeWidth`) glow warm.
  static void ApplyDissolve(PixelImage& image, float height, float edgeWidth);
};

}  // namespace engine
