/*
 * Checks the texture fill over three pattern depths and three target depths, with tiny patterns
 * whose single inked pixel makes repeats easy to predict. Patterns and Targets hold one plane per
 * depth, and Fill and Inked share an index, 0 for colour, 1 for grey and 2 for one bit, to pick
 * the pattern, the target and the plane to read back. The hue shift and the bilinear samplers are
 * called directly.
 */
#include "core/filters/texture_fill.h"

#include <gtest/gtest.h>

#include "core/raster/screen/dither.h"

namespace zenk {
namespace {

// A 2 x 2 pattern of each depth: the top-left pixel inked, the rest blank.
struct Patterns {
  CImageTile32 colour;
  CImageTile8 grey;
  CImageTile1 bits;
  Patterns() {
    colour.Resize(2, 2);
    grey.Resize(2, 2);
    bits.Resize(2, 2);
    // Opaque black, so that ink is nonzero even though its colour is 0; the blank pixels stay 0
    // and transparent.
    colour.SetPixel(0, 0, 0xFF000000u);
    grey.SetPixel(0, 0, 255);
    bits.SetPixel(0, 0, 1);
  }
};

struct Targets {
  CImageTile32 colour;
  CImageTile8 grey;
  CImageTile1 bits;
  Targets() {
    colour.Resize(8, 8);
    grey.Resize(8, 8);
    bits.Resize(8, 8);
  }
};

bool Inked(const Targets& t, int which, int x, int y) {
  if (which == 0) return t.colour.GetPixel(x, y) != 0;
  if (which == 1) return t.grey.GetPixel(x, y) != 0;
  return t.bits.GetPixel(x, y) != 0;
}

void Fill(int pattern, int target, Patterns& p, Targets& t, TTextureFillParam& param, const CDither& dither) {
  // Only the plane named by `target` is set, which is how the target depth is chosen.
  TTextureTarget dst;
  if (target == 0) dst.plane32 = &t.colour;
  if (target == 1) dst.plane8 = &t.grey;
  if (target == 2) dst.plane1 = &t.bits;
  const NRECT rect(0, 0, 8, 8);
  if (pattern == 0) FillTexture32(dst, rect, nullptr, p.colour, 2, 2, param, dither);
  if (pattern == 1) FillTexture8(dst, rect, nullptr, p.grey, 2, 2, param, dither);
  if (pattern == 2) FillTexture1(dst, rect, nullptr, p.bits, 2, 2, param);
}

TEST(TextureFill, AllNinePairsRepeatThePattern) {
  CDither dither;
  dither.SetMode(1);
  for (int pattern = 0; pattern < 3; ++pattern) {
    for (int target = 0; target < 3; ++target) {
      SCOPED_TRACE(testing::Message() << "pattern " << pattern << " target " << target);
      Patterns p;
      Targets t;
      TTextureFillParam param;
      Fill(pattern, target, p, t, param, dither);
      EXPECT_TRUE(Inked(t, target, 0, 0));
      // (2, 4) falls on pattern pixel (0, 0), while (3, 3) falls on (1, 1), which is blank.
      EXPECT_TRUE(Inked(t, target, 2, 4));
      EXPECT_FALSE(Inked(t, target, 1, 0));
      EXPECT_FALSE(Inked(t, target, 3, 3));
    }
  }
}

TEST(TextureFill, ZoomTwoRepeatsEachPixelTwoByTwo) {
  CDither dither;
  Patterns p;
  Targets t;
  TTextureFillParam param;
  param.zoom = 2;
  Fill(1, 1, p, t, param, dither);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(Inked(t, 1, x, y), (x / 2) % 2 == 0 && (y / 2) % 2 == 0) << x << "," << y;
  }
}

TEST(TextureFill, WrapOffDrawsOneCopy) {
  CDither dither;
  Patterns p;
  Targets t;
  TTextureFillParam param;
  param.wrap = false;
  Fill(0, 0, p, t, param, dither);
  EXPECT_TRUE(Inked(t, 0, 0, 0));
  // With wrapping on, (2, 2) would repeat the inked corner.
  EXPECT_FALSE(Inked(t, 0, 2, 2));
}

TEST(TextureFill, OpacityAgainstTheOneBitThreshold) {
  CDither dither;
  dither.SetMode(1);
  // The ink itself is full strength, so the opacity alone decides: 100 stays under the threshold
  // and 128 passes it.
  for (auto [opacity, inked] : {std::pair{100, false}, {128, true}}) {
    Patterns p;
    Targets t;
    TTextureFillParam param;
    param.opacity = opacity;
    Fill(0, 2, p, t, param, dither);
    EXPECT_EQ(Inked(t, 2, 0, 0), inked) << opacity;
    Targets bits;
    Fill(2, 2, p, bits, param, dither);  // a 1-bit pattern ignores the opacity
    EXPECT_TRUE(Inked(bits, 2, 0, 0));
  }
}

TEST(TextureFill, MaskZeroLeavesPixelsAndHueShiftKeepsGreys) {
  CDither dither;
  Patterns p;
  Targets t;
  CImageTile8 mask;
  mask.Resize(8, 8);
  mask.FillRect(0, 0, 8, 8, 255);
  // (2, 2) is a position the pattern inks, so a 0 there can only come from the mask.
  mask.SetPixel(2, 2, 0);
  TTextureFillParam param;
  TTextureTarget dst;
  dst.plane8 = &t.grey;
  FillTexture8(dst, NRECT(0, 0, 8, 8), &mask, p.grey, 2, 2, param, dither);
  EXPECT_EQ(t.grey.GetPixel(2, 2), 0);
  EXPECT_EQ(t.grey.GetPixel(0, 2), 255);

  CImageTile32 mixed;
  mixed.Resize(2, 1);
  mixed.SetPixel(0, 0, 0xFF808080u);
  mixed.SetPixel(1, 0, 0xFFFF0000u);
  TTextureFillParam shift;
  shift.hueShift = 120;
  CImageTile32 out;
  ASSERT_TRUE(MakeHueShiftedPattern(out, mixed, shift));
  EXPECT_EQ(out.GetPixel(0, 0), 0xFF808080u);  // no hue: unchanged
  // Red turned by 120 degrees is green.
  EXPECT_EQ(out.GetPixel(1, 0), 0xFF00FF00u);
  shift.hueShift = 0;
  EXPECT_FALSE(MakeHueShiftedPattern(out, mixed, shift));
}

TEST(TextureFill, BilinearSamplers) {
  CImageTile8 grey;
  grey.Resize(2, 1);
  grey.SetPixel(0, 0, 255);
  std::uint8_t v = 0;
  ASSERT_TRUE(SampleBilinear8(grey, 0, 0, v));
  // Coordinates are 16.16, so 0 puts the whole weight of 256 on the first pixel.
  EXPECT_EQ(v, ((256 * 255) >> 8) * 255 / 255);
  EXPECT_FALSE(SampleBilinear8(grey, -2 * 65536, 0, v));
  // Two pixels to the left is outside the plane but wraps to column 0 in a plane two wide.
  EXPECT_TRUE(SampleBilinearWrap8(grey, -2 * 65536, 0, v));
  CImageTile1 bits;
  bits.Resize(2, 2);
  // -1 is only 1/65536 of a pixel left of the edge and is already rejected.
  EXPECT_FALSE(SampleBilinear1(bits, -1, 0, v));
}

}  // namespace
}  // namespace zenk
