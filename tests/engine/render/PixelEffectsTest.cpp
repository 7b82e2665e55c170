/*
 * Checks effects that edit small RGBA images in place: cutting by masks and dissolving by height.
 * The helpers build an opaque image, a mask picture and its placement; each test applies an effect
 * and reads the alpha channel back. Image and mask are both placed by transforms to the screen, so
 * the expected cuts follow from comparing the two.
 */
#include <gtest/gtest.h>

#include "engine/render/PixelEffects.h"

using namespace engine;

namespace {

PixelImage Opaque(int w, int h) {
  PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4u, 200)};
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// Four bytes a pixel, row by row: (2, 1) in a 10-wide image is byte (10 + 2) * 4 + 3 = 51. Nothing
// checks the range, so x and y must lie inside the image.
int AlphaAt(const PixelImage& image, int x, int y) {
  return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4u + 3u];
}

// A mask picture of w × h with its left `clearColumns` columns transparent.
std::shared_ptr<Texture> MaskPicture(int w, int h, int clearColumns) {
  auto t = Texture::Solid(w, h, 255, 255, 255, 255, "mask");
  std::vector<std::uint8_t> rgba = t->rgba();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < clearColumns; ++x) rgba[(static_cast<std::size_t>(y) * w + x) * 4u + 3u] = 0;
  }
  return std::make_shared<Texture>(w, h, std::move(rgba), "mask");
}

DrawMask MaskAt(std::shared_ptr<Texture> picture, Affine2D toScreen) {
  DrawMask m;
  // The size is read before the next line moves the pointer out of `picture`.
  m.texels = {0.0f, 0.0f, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
  m.texture = std::move(picture);
  m.toScreen = toScreen;
  return m;
}

}  // namespace

TEST(PixelEffects, MaskOutsideCutsItsShapeAndInsideKeepsOnlyIt) {
  // A 10 × 10 image at screen (100, 100), doubled; a 4 × 4 mask covering image pixels 5..9 × 0..4.
  Affine2D image{2.0f, 0.0f, 0.0f, 2.0f, 100.0f, 100.0f};
  // Four texels at 2.5 span screen x 110..120 and y 100..110. Taken back through the image, x
  // starts at (110 - 100) / 2 = 5, and no pixel is half covered.
  auto mask = MaskAt(Texture::Solid(4, 4, 255, 255, 255, 255, "m"), {2.5f, 0.0f, 0.0f, 2.5f, 110.0f, 100.0f});

  PixelImage outside = Opaque(10, 10);
  PixelEffects::ApplyMasks(outside, image, MaskInteraction::VisibleOutsideMask, {mask});
  PixelImage inside = Opaque(10, 10);
  PixelEffects::ApplyMasks(inside, image, MaskInteraction::VisibleInsideMask, {mask});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      bool covered = x >= 5 && y < 5;
      EXPECT_EQ(AlphaAt(outside, x, y), covered ? 0 : 255) << x << "," << y;
      EXPECT_EQ(AlphaAt(inside, x, y), covered ? 255 : 0) << x << "," << y;
    }
  }
}

TEST(PixelEffects, MaskShapeIsItsOpaquePixelsAndSeveralMasksAddUp) {
  Affine2D image{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  // First mask over columns 0..7, but its left half is transparent: only 4..7 count.
  auto halfClear = MaskAt(MaskPicture(8, 10, 4), {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
  // Second mask over the bottom two rows.
  auto bottom = MaskAt(Texture::Solid(10, 2, 0, 0, 0, 255, "b"), {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 8.0f});
  PixelImage img = Opaque(10, 10);
  // Each point checked below lies under the opaque part of at most one mask, so the cuts at (5, 2)
  // and (1, 9) show that either mask alone is enough.
  PixelEffects::ApplyMasks(img, image, MaskInteraction::VisibleOutsideMask, {halfClear, bottom});
  EXPECT_EQ(AlphaAt(img, 2, 2), 255);  // under the transparent part
  EXPECT_EQ(AlphaAt(img, 5, 2), 0);
  EXPECT_EQ(AlphaAt(img, 9, 2), 255);  // beside the mask
  EXPECT_EQ(AlphaAt(img, 1, 9), 0);    // under the second mask
}

TEST(PixelEffects, OnlyTheRelativePlacementOfMaskAndImageCounts) {
  // The same layout moved, scaled and turned as a whole cuts the same pixels.
  auto mask = Texture::Solid(3, 6, 255, 255, 255, 255, "m");
  Affine2D imageLocal{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  Affine2D maskLocal{1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 1.0f};
  Affine2D view = Affine2D::TRS({300.0f, -40.0f}, 90.0f, {3.0f, 3.0f});
  PixelImage a = Opaque(8, 8);
  PixelEffects::ApplyMasks(a, imageLocal, MaskInteraction::VisibleOutsideMask, {MaskAt(mask, maskLocal)});
  PixelImage b = Opaque(8, 8);
  // `view * local` applies the local placement first. Going from image to screen and back into the
  // mask cancels the view, leaving the mask's offset of (2, 1).
  PixelEffects::ApplyMasks(b, view * imageLocal, MaskInteraction::VisibleOutsideMask,
                           {MaskAt(mask, view * maskLocal)});
  EXPECT_EQ(a.rgba, b.rgba);
  // The mask covers columns 2..4 and rows 1..6. Without these two checks, a pair of untouched
  // images would also compare equal.
  EXPECT_EQ(AlphaAt(a, 3, 3), 0);
  EXPECT_EQ(AlphaAt(a, 6, 3), 255);
}

TEST(PixelEffects, DissolveHidesFromTheBottomUpAsTheHeightRises) {
  const int w = 24;
  const int h = 24;
  PixelImage none = Opaque(w, h);
  PixelEffects::ApplyDissolve(none, 0.0f, 0.0f);
  EXPECT_EQ(none.rgba, Opaque(w, h).rgba);

  PixelImage all = Opaque(w, h);
  PixelEffects::ApplyDissolve(all, 1.0f, 0.0f);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) EXPECT_EQ(AlphaAt(all, x, y), 0);
  }

  PixelImage half = Opaque(w, h);
  PixelEffects::ApplyDissolve(half, 0.5f, 0.0f);
  int bottomLeft = 0;
  int topLeft = 0;
  for (int x = 0; x < w; ++x) {
    bottomLeft += AlphaAt(half, x, h - 1) > 0 ? 1 : 0;
    topLeft += AlphaAt(half, x, 0) > 0 ? 1 : 0;
  }
  EXPECT_EQ(bottomLeft, 0);
  EXPECT_EQ(topLeft, w);

  // A pixel gone at one height stays gone at every greater height.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The level depends on position and size alone, and a pixel goes once the height exceeds it.
      // Levels below 1 let height 1 hide everything, and levels of at least 0 let height 0 hide
      // nothing.
      float level = PixelEffects::DissolveLevel(x, y, w, h);
      EXPECT_GE(level, 0.0f);
      EXPECT_LT(level, 1.0f);
      EXPECT_EQ(AlphaAt(half, x, y) == 0, level < 0.5f);
    }
  }
}
