/*
 * Checks turned, scaled and resampled blits, and whole quarter turns and flips, on flat images and
 * tiled planes. Inputs are seeded noise, one flat colour, or single dots whose result can be
 * worked out by hand. Many targets are first filled with a marker colour, so that a pixel the blit
 * skipped can be told from one it wrote. Threaded forms must match the single-threaded ones pixel
 * for pixel.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/raster/blend/row_blit_scalar.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"
#include "core/raster/transform/affine_blit.h"

namespace zenk {
namespace {

// The standard fixes what mt19937 yields for a seed, so each run sees the same picture. Alpha is
// random too, so translucent pixels are covered.
CImage32 Noise32(int w, int h, unsigned seed) {
  CImage32 image(w, h);
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, random());
  }
  return image;
}

bool SameImage(const CImage32& a, const CImage32& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  for (int y = 0; y < a.GetHeight(); ++y) {
    for (int x = 0; x < a.GetWidth(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    }
  }
  return true;
}

TEST(RotateScale, IdentityAndBilinearRounding) {
  const CImage32 source = Noise32(64, 48, 1);
  CImage32 out(64, 48);
  out.Clear();
  CImage32::RotateScaleBltImage(out, source, 0, 1, 0, nullptr, 32, 24);
  EXPECT_TRUE(SameImage(out, source));

  CImage32 flat(8, 8);
  flat.Fill(0x80405060u);
  CImage32 flatOut(8, 8);
  flatOut.Clear();
  CImage32::RotateScaleBltImage(flatOut, flat, 0.3, 1.7, 1, nullptr, 4, 4);
  EXPECT_EQ(flatOut.GetPixel(4, 4), 0x80405060u);

  // A black and white pair: channels (sum w c + 510) >> 8, alpha 255; blue is 0 in all taps, yet 1.
  CImage32 pair(2, 2);
  pair.Fill(0xFF000000u);
  pair.SetPixel(1, 0, 0xFFFF0000u);
  pair.SetPixel(1, 1, 0xFFFF0000u);
  CImage32 one(1, 1);
  one.Clear();
  CImage32::RotateScaleBltImage(one, pair, 0, 1, 1, nullptr, 1, 1);  // samples at (0.5, 0.5)
  const std::uint32_t p = one.GetPixel(0, 0);
  EXPECT_EQ(p >> 24, 255u);
  EXPECT_EQ(p & 255, (0u + 510) >> 8);
  // (32640 + 510) >> 8 = 129. The weights 63 and 65 are uneven, but together they still make half
  // of 256.
  EXPECT_EQ((p >> 16) & 255, (128u * 255 + 510) >> 8);  // fx = fy = 128: w10 + w11 = 63 + 65
}

TEST(RotateScale, MirrorAndThreadsAndTinySources) {
  const CImage32 source = Noise32(40, 30, 2);
  CImage32 mirrored(40, 30);
  // Mirrored column 0 reads source column 40, one past the last, and is skipped; the check for 0
  // finds this cleared value.
  mirrored.Clear();
  const CVector2d flip(-1, 1);
  CImage32::RotateScaleBltImage(mirrored, source, 0, 1, 0, &flip, 20, 15);
  // Nearest sampling adds its half pixel after the mirror: column X reads source column 40 - X.
  EXPECT_EQ(mirrored.GetPixel(0, 3), 0u);
  EXPECT_EQ(mirrored.GetPixel(1, 3), source.GetPixel(39, 3));
  EXPECT_EQ(mirrored.GetPixel(39, 7), source.GetPixel(1, 7));

  const CImage32 big = Noise32(300, 200, 3);
  for (int quality : {0, 1}) {
    CImage32 single(257, 190);
    CImage32 threaded(257, 190);
    // Equal markers make the comparison cover which pixels get written as well: one form touching
    // a pixel that the other leaves would show up.
    single.Fill(0x11111111u);
    threaded.Fill(0x11111111u);
    CImage32::RotateScaleBltRect(single, big, 0.7, 1.3, quality, &flip, 5, 3, 240, 10, 150, 100);
    CImage32::RotateScaleBltRectThreaded(threaded, big, 0.7, 1.3, quality, &flip, 5, 3, 240, 10, 150, 100);
    EXPECT_TRUE(SameImage(single, threaded)) << quality;
  }

  // Smooth sampling needs a right and a lower neighbour, which a 1x1 source lacks, so nothing may
  // be written.
  CImage32 tiny(1, 1);
  tiny.Fill(0xFFFFFFFFu);
  CImage32 untouched(4, 4);
  untouched.Fill(0x12345678u);
  CImage32::RotateScaleBltImage(untouched, tiny, 0, 1, 1, nullptr, 0, 0);
  EXPECT_TRUE(untouched.IsUniformColor(0x12345678u));
  // The walk moves through the source by 1 / scale, so scale 0 has no usable step and must leave
  // the target alone.
  CImage32::RotateScaleBltImage(untouched, tiny, 0, 0, 0, nullptr, 0, 0);  // scale 0
  EXPECT_TRUE(untouched.IsUniformColor(0x12345678u));
}

TEST(RotateScale, ScaledWithoutTurningMatchesTheSampledRows) {
  // Scaled by 0.66 about the middle, smooth: every written pixel is the row form's sample of the two
  // source rows under it, and pixels whose neighbours fall outside the source keep what they held.
  const CImage32 source = Noise32(90, 70, 4);
  CImage32 out(80, 60);
  out.Fill(0x12345678u);
  CImage32::RotateScaleBltImage(out, source, 0, 0.66, 1, nullptr, 45, 35);
  CImage32 threaded(80, 60);
  threaded.Fill(0x12345678u);
  CImage32::RotateScaleBltImageThreaded(threaded, source, 0, 0.66, 1, nullptr, 45, 35);
  EXPECT_TRUE(SameImage(out, threaded));
  // The walk: (X, Y) samples source (45 - 40 / 0.66 + X / 0.66, 35 - 30 / 0.66 + Y / 0.66) in 16.16.
  const auto fixed = [](double v) { return static_cast<std::int64_t>(v * 65536.0); };
  // The cast cuts towards zero, and the blit is matched bit for bit: 65536 / 0.66 = 99296.97 gives
  // step 99296, and u0 = -15.606 * 65536 is cut to -1022758. Rounding instead could shift the
  // weights.
  const std::int64_t step = fixed(1 / 0.66);
  const std::int64_t u0 = fixed(45 - 40 / 0.66);
  const std::int64_t v0 = fixed(35 - 30 / 0.66);
  int written = 0;
  for (int y = 0; y < 60; ++y) {
    const std::int64_t v = v0 + y * step;
    for (int x = 0; x < 80; ++x) {
      const std::int64_t u = u0 + x * step;
      // A sample also takes the next column and the next row, so 88 and 68 are the last usable
      // ones of the 90x70 source. X = 10 gives u = -29798, outside; X = 11 gives 69498, column 1.
      const bool inside = u >= 0 && v >= 0 && (u >> 16) < 89 && (v >> 16) < 69;
      if (!inside) {
        EXPECT_EQ(out.GetPixel(x, y), 0x12345678u) << x << ", " << y;
        continue;
      }
      std::uint32_t sample = 0;
      // Asks the row form for a single pixel starting at u. The row weight is the top 8 bits of
      // the fraction of v: at y = 7, v = 9923 blends rows 0 and 1 with weight 38.
      scalar::ScaleRowBilinear32(source.PixelAt(0, v >> 16), source.PixelAt(0, (v >> 16) + 1), u, step,
                                 (v >> 8) & 255, &sample, 1);
      ASSERT_EQ(out.GetPixel(x, y), sample) << x << ", " << y;
      ++written;
    }
  }
  // Keeps the loops from passing with nothing compared. Columns 11 to 69 and rows 7 to 52 are
  // inside, 59 * 46 = 2714 pixels.
  EXPECT_GT(written, 1000);
}

TEST(AffineBlit, BilinearWritesTransparencyOutsideTheSource) {
  CImage32 source(4, 4);
  source.Fill(0xFF00FF00u);
  CImage32 out(16, 16);
  out.Fill(0xFFFFFFFFu);
  // Target (8, 8) falls on source (2, 2) and target (0, 0) on (-6, -6). Smooth RotateScaleBltImage
  // keeps what such outside pixels held; this function overwrites them with 0, though its nearest
  // form below keeps them.
  BltImage32Affine(out, source, 0, 1, 1, nullptr, 2, 2);
  EXPECT_EQ(out.GetPixel(8, 8), 0xFF00FF00u);
  EXPECT_EQ(out.GetPixel(0, 0), 0u);
  out.Fill(0xFFFFFFFFu);
  BltImage32Affine(out, source, 0, 1, 0, nullptr, 2, 2);
  EXPECT_EQ(out.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(out.GetPixel(8, 8), 0xFF00FF00u);

  std::uint32_t sample = 7;
  // Coordinates are 16.16, so this asks for column -3. The result 0 reports the miss, and sample
  // is still overwritten.
  EXPECT_EQ(SampleBilinearImage32(source, -3 << 16, 0, &sample), 0);
  EXPECT_EQ(sample, 0u);
}

TEST(Resample, KindsAndRatios) {
  CImage32 source(8, 8);
  source.Fill(0xFF336699u);
  CImage32 half(4, 4);
  half.Clear();
  ASSERT_TRUE(CImage32::ResampleFromAll(half, source, 1, nullptr));
  EXPECT_TRUE(half.IsUniformColor(0xFF336699u));

  CImage32 clear(8, 8);
  clear.Clear();
  CImage32 fromClear(4, 4);
  fromClear.Fill(0x12345678u);
  CImage32::ResampleFromAll(fromClear, clear, 1, nullptr);
  EXPECT_TRUE(fromClear.IsUniformColor(0));

  // A quarter of the 2x2 block opaque red: red with alpha 255 * 255 / 1020.
  CImage32 dot(2, 2);
  dot.Clear();
  dot.SetPixel(0, 0, 0xFFFF0000u);
  CImage32 pixel(1, 1);
  CImage32::ResampleFromAll(pixel, dot, 1, nullptr);
  // 255 * 255 / 1020 = 63.75 is cut to 0x3F. Red stays 0xFF because colours are weighted by alpha;
  // a plain average would darken it as well.
  EXPECT_EQ(pixel.GetPixel(0, 0), 0x3FFF0000u);

  // Enlarging by two samples the nearest pixel whatever the kind.
  const CImage32 small = Noise32(3, 3, 4);
  CImage32 large(6, 6);
  CImage32::ResampleFromAll(large, small, 1, nullptr);
  EXPECT_EQ(large.GetPixel(5, 3), small.GetPixel(2, 1));
  CImage32 same(3, 3);
  same.Fill(0x55555555u);
  // Kind 2 at equal size reports success yet writes nothing, so true does not mean that the target
  // was filled.
  EXPECT_TRUE(CImage32::ResampleFromAll(same, small, 2, nullptr));
  EXPECT_TRUE(same.IsUniformColor(0x55555555u));
}

TEST(PlaneResample, SameSizeHalvingAndSparsePlanes) {
  CImageTile32 source;
  ASSERT_TRUE(source.Resize(300, 200));
  std::mt19937 random(5);
  // The compiler may evaluate the three random() arguments in a different order, so the dots can
  // vary between builds; the checks therefore compare with source itself.
  for (int i = 0; i < 500; ++i) source.SetPixel(random() % 300, random() % 200, random());
  CImageTile32 same;
  ASSERT_TRUE(same.Resize(300, 200));
  ASSERT_TRUE(same.ResampleFrom(source, 1, nullptr));
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      const std::uint32_t p = source.GetPixel(x, y);
      ASSERT_EQ(same.GetPixel(x, y), (p >> 24) == 0 ? 0u : p) << x << "," << y;  // transparent reads as 0
    }
  }

  CImageTile32 dot;
  ASSERT_TRUE(dot.Resize(2, 2));
  dot.SetPixel(1, 1, 0xFFFF0000u);
  CImageTile32 one;
  ASSERT_TRUE(one.Resize(1, 1));
  one.ResampleFrom(dot, 1, nullptr);
  EXPECT_EQ(one.GetPixel(0, 0), 0x3FFF0000u);

  CImageTile8 grey;
  ASSERT_TRUE(grey.Resize(4, 4));
  grey.FillRect(0, 0, 4, 4, 90);
  CImageTile8 greyHalf;
  ASSERT_TRUE(greyHalf.Resize(2, 2));
  greyHalf.ResampleFrom(grey, 3, nullptr);
  EXPECT_EQ(greyHalf.GetPixel(1, 1), 90);
  greyHalf.ResampleRectFrom(grey, 5, 5, 3, 3, 1, nullptr);  // outside: nothing

  // A huge plane with one dot resamples quickly and stays sparse.
  CImageTile8 huge;
  // Over a thousand million pixels, so time may go only into tiles that exist. The dot falls in
  // the 2x2 block of (10000, 10000), where 255 / 4 = 63.75 is cut to 63.
  ASSERT_TRUE(huge.Resize(32760, 32760));
  huge.SetPixel(20000, 20000, 255);
  CImageTile8 quarter;
  ASSERT_TRUE(quarter.Resize(16380, 16380));
  quarter.ResampleFrom(huge, 1, nullptr);
  EXPECT_EQ(quarter.CountTiles(), 1);
  EXPECT_EQ(quarter.GetPixel(10000, 10000), 63);
}

// ASSERT_* needs a void function and returns from this helper alone: a mismatch fails the test,
// but the caller carries on.
template <class Plane>
void ExpectSamePlane(const Plane& a, const Plane& b) {
  ASSERT_EQ(a.GetWidth(), b.GetWidth());
  ASSERT_EQ(a.GetHeight(), b.GetHeight());
  for (int y = 0; y < a.GetHeight(); ++y) {
    for (int x = 0; x < a.GetWidth(); ++x) ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << x << "," << y;
  }
}

TEST(PlaneTurns, QuarterTurnsAndFlips) {
  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(300, 100));
  std::mt19937 random(6);
  // Columns below 128 keep everything drawn within one tile, and | 1 keeps a drawn colour from
  // being 0.
  for (int i = 0; i < 300; ++i) plane.SetPixel(random() % 128, random() % 100, random() | 1);
  CImageTile32 original;
  ASSERT_TRUE(original.CopyFrom(plane));
  plane.RotateCW(nullptr);
  ASSERT_EQ(plane.GetWidth(), 100);
  ASSERT_EQ(plane.GetHeight(), 300);
  for (int y = 0; y < 100; y += 7) {
    // With height 100, (x, y) goes to (99 - y, x): (5, 7) ends at (92, 5).
    for (int x = 0; x < 300; x += 5) ASSERT_EQ(plane.GetPixel(99 - y, x), original.GetPixel(x, y));
  }
  EXPECT_EQ(plane.CountTiles(), 1);  // nothing beyond the first 128 columns was ever drawn
  for (int i = 0; i < 3; ++i) plane.RotateCW(nullptr);
  ExpectSamePlane(plane, original);
  plane.RotateCCW(nullptr);
  plane.RotateCW(nullptr);
  ExpectSamePlane(plane, original);
  plane.Mirror(nullptr);
  EXPECT_EQ(plane.GetPixel(299, 0), original.GetPixel(0, 0));
  plane.Mirror(nullptr);
  plane.UpsideDown(nullptr);
  plane.UpsideDown(nullptr);
  ExpectSamePlane(plane, original);

  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(200, 130));
  bits.SetPixel(3, 5, 1);
  bits.SetPixel(199, 129, 1);
  bits.Rotate180(nullptr);
  // A half turn sends (x, y) to (199 - x, 129 - y). Neither side is a multiple of 128, so moving
  // whole tiles would not be enough.
  EXPECT_EQ(bits.GetPixel(196, 124), 1);
  EXPECT_EQ(bits.GetPixel(0, 0), 1);
  EXPECT_EQ(bits.GetPixel(3, 5), 0);
}

TEST(PlaneTurns, CopyTilesInRect) {
  CImageTile8 source;
  CImageTile8 target;
  ASSERT_TRUE(source.Resize(400, 300));
  ASSERT_TRUE(target.Resize(400, 300));
  source.SetPixel(200, 100, 9);
  target.SetPixel(140, 20, 4);
  target.SetPixel(10, 10, 4);
  // Tiles are 128 pixels square, so this 5x5 rectangle touches only tile (1, 0), columns 128 to
  // 255 and rows 0 to 127. That tile is taken whole: (200, 100) comes along although it lies
  // outside the rectangle.
  const NRECT rect(130, 10, 5, 5);
  target.CopyTilesInRect(source, &rect);
  EXPECT_EQ(target.GetPixel(200, 100), 9);  // all of tile column 1, row 0
  EXPECT_FALSE(target.TileExists(1, 1));
  EXPECT_EQ(target.GetPixel(140, 20), 0);  // absent in the source: freed
  EXPECT_EQ(target.GetPixel(10, 10), 4);   // outside the rectangle
  CImageTile8 other;
  ASSERT_TRUE(other.Resize(100, 100));
  // A 100x100 plane takes nothing from a 400x300 one; the rectangle, starting at column 130, also
  // lies past its right edge.
  other.CopyTilesInRect(source, &rect);
  EXPECT_EQ(other.CountTiles(), 0);
}

TEST(ImageTurns, AQuarterTurnRight) {
  const CImage32 source = Noise32(5, 3, 8);
  CImage32 turned = source;
  turned.RotateCW(nullptr);
  ASSERT_EQ(turned.GetWidth(), 3);
  ASSERT_EQ(turned.GetHeight(), 5);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(turned.GetPixel(2 - y, x), source.GetPixel(x, y));  // to (H - 1 - y, x)
  }
}

}  // namespace
}  // namespace zenk
