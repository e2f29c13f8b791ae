/*
 * Checks the motion blur against hand-computed values on simple planes and then against
 * BlurBySamples, a slow reference that walks the samples one by one. ExpectBlurBySamples ties this
 * together: it paints a patchwork plane, asks the reference for its result, runs the filter in
 * place and compares the two pixel by pixel. The reference must be taken first because the filter
 * overwrites its input. The comparison is exact, so both sides have to round down at the same
 * steps.
 */
#include "core/filters/motion_blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/filters/plane_fixture.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;
using test::WholePlane;

TEST(MotionBlur, StrengthOneAveragesFiveHalfPixelSamples) {
  // Offsets (i * 0.5) rounded down for i = -2..2 are -1, -1, 0, 0, 1.
  for (const double angle : {0.0, std::numbers::pi / 2}) {
    SCOPED_TRACE(angle);
    const bool horizontal = angle == 0.0;
    CImageTile8 plane;
    plane.Resize(64, 64);
    if (horizontal) {
      FillRect(plane, 10, 0, 1, 64, 255);
    } else {
      FillRect(plane, 0, 10, 64, 1, 255);
    }
    FilterMotionBlur8(WholePlane(plane), plane, 1.0, angle);
    auto at = [&](std::int32_t i) { return horizontal ? plane.GetPixel(i, 5) : plane.GetPixel(5, i); };
    EXPECT_EQ(at(8), 0);
    // Pixel 9 meets the line only at offset 1, so 255 / 5 = 51. Pixel 10 meets it at both 0
    // offsets and pixel 11 at both -1 offsets, giving 510 / 5 = 102. The smear is lopsided because
    // half steps round down.
    EXPECT_EQ(at(9), 51);
    EXPECT_EQ(at(10), 102);
    EXPECT_EQ(at(11), 102);
    EXPECT_EQ(at(12), 0);
  }
}

TEST(MotionBlur, TransparentSamplesLowerAlphaButKeepTheColour) {
  CImageTile32 plane;
  plane.Resize(32, 32);
  plane.SetPixel(10, 4, Argb(255, 255, 0, 0));
  FilterMotionBlur32(WholePlane(plane), plane, 1.0, 0.0);
  // Two of the five samples land on the red pixel: alpha is 510 / 5 = 102, and red stays 255 since
  // clear samples carry no colour weight.
  EXPECT_EQ(plane.GetPixel(10, 4), Argb(102, 255, 0, 0));
  EXPECT_EQ(plane.GetPixel(9, 4), Argb(51, 255, 0, 0));
  EXPECT_EQ(plane.GetPixel(10, 5), 0u);
}

TEST(MotionBlur, SmearsIntoAnUnallocatedTileWithoutFading) {
  CImageTile8 plane;
  plane.Resize(256, 128);
  FillRect(plane, 0, 0, 128, 128, 200);
  ASSERT_EQ(plane.GetTile(1, 0), nullptr);
  FilterMotionBlur8(WholePlane(plane), plane, 4.0, 0.0);
  // Offsets reach -4 .. 4; only samples on the allocated tile count.
  EXPECT_EQ(plane.GetPixel(127, 7), 200);
  // Column 131 reaches back to 127, the last painted one, and only such samples count, so it gets
  // the full 200. Column 132 reaches no further than 128 and has no counted sample.
  EXPECT_EQ(plane.GetPixel(131, 7), 200);
  EXPECT_EQ(plane.GetPixel(132, 7), 0);
  EXPECT_NE(plane.GetTile(1, 0), nullptr);
}

TEST(MotionBlur, AnEmptyPlaneGetsNoTiles) {
  CImageTile32 plane;
  plane.Resize(600, 400);
  FilterMotionBlur32(WholePlane(plane), plane, 32.0, 0.3);
  EXPECT_FALSE(plane.HasAnyTile());
}

TEST(MotionBlur, MasksMixByteByByteAndKeepUnselectedPixels) {
  CImageTile32 plane, reference;
  plane.Resize(64, 64);
  for (std::int32_t x = 0; x < 64; ++x) FillRect(plane, x, 0, 1, 64, Argb(255, x * 4, 255 - x * 4, 7));
  reference.CopyFrom(plane);
  FilterMotionBlur32(WholePlane(reference), reference, 3.0, 0.0);

  // The selection lives in document coordinates, the layer sits at (5, 3).
  CImageTile8 mask;
  mask.Resize(100, 100);
  // The mask is read at the plane position plus the offset, so mask columns 5..24 select plane
  // columns 0..19 fully and 25..34 select 20..29 at 128.
  FillRect(mask, 5, 3, 20, 64, 255);
  FillRect(mask, 25, 3, 10, 64, 128);
  TFilterParam param = WholePlane(plane);
  param.mask = &mask;
  param.maskOffsetX = 5;
  param.maskOffsetY = 3;
  CImageTile32 source;
  source.CopyFrom(plane);
  FilterMotionBlur32(param, plane, 3.0, 0.0);

  EXPECT_EQ(plane.GetPixel(10, 10), reference.GetPixel(10, 10));
  EXPECT_EQ(plane.GetPixel(50, 10), source.GetPixel(50, 10));
  // At column 25 the 13 offsets sum to -3, which takes red from 100 to 1288 / 13 = 99, so f and s
  // differ.
  const std::uint32_t f = reference.GetPixel(25, 10), s = source.GetPixel(25, 10);
  std::uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Each byte, alpha included, is mixed on its own; for red this is (128 * 99 + 127 * 100) / 255
    // = 99.
    mixed |= ((128 * ((f >> shift) & 255) + 127 * ((s >> shift) & 255)) / 255) << shift;
  }
  EXPECT_NE(f, s);
  EXPECT_EQ(plane.GetPixel(25, 10), mixed);
}

// The blur worked sample by sample as the filter is described, for planes the filter may sum in any way.
template <class Plane>
std::vector<std::uint32_t> BlurBySamples(const Plane& source, const CImageTile8* mask, double strength,
                                         double angle) {
  const std::int32_t width = source.GetWidth(), height = source.GetHeight();
  // Half a pixel along the angle in 16.16 fixed point, truncated toward zero: angle 0 gives 32768.
  // Rounding to nearest here could move far samples by a pixel and break the exact comparison.
  const std::int64_t dx = static_cast<std::int32_t>(std::cos(angle) * 65536.0 / 2.0);
  const std::int64_t dy = static_cast<std::int32_t>(std::sin(angle) * 65536.0 / 2.0);
  const std::int64_t n = static_cast<std::int32_t>(2.0 * strength);
  // How many tiles away a painted tile may lie and still cause this one to be blurred. Strength 64
  // gives n = 128 and 2 tiles, strength 128 gives n = 256 and 3.
  const std::int32_t reach = n >= 256 ? 3 : (n >= 128 ? 2 : 1);
  // A sample counts only inside the plane and on an allocated 128-pixel tile. The bounds test
  // comes first, so the tile lookup here sees only positions within the plane.
  auto counted = [&](std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= 0 && x < width && y < height && source.GetTile(x >> 7, y >> 7) != nullptr;
  };
  auto nearTile = [&](std::int32_t col, std::int32_t row) {
    for (std::int32_t r = row - reach; r <= row + reach; ++r) {
      for (std::int32_t c = col - reach; c <= col + reach; ++c) {
        if (source.GetTile(c, r) != nullptr) return true;
      }
    }
    return false;
  };
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t s = source.GetPixel(x, y);
      std::uint32_t& result = out[static_cast<std::size_t>(y) * width + x];
      if (!nearTile(x >> 7, y >> 7)) {
        result = s;
        continue;
      }
      std::uint64_t samples = 0, alpha = 0, sums[3] = {0, 0, 0};
      for (std::int64_t i = -n; i <= n; ++i) {
        // The shift rounds down for negative offsets too: i = -1 with dx = 32768 gives -1, not 0.
        const std::int64_t sx = x + ((i * dx) >> 16), sy = y + ((i * dy) >> 16);
        if (!counted(sx, sy)) continue;
        // Counted before the alpha test, so a clear sample lowers the average alpha while its
        // colour bits stay out of the sums.
        ++samples;
        const std::uint32_t p = source.GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
        if constexpr (std::is_same_v<Plane, CImageTile8>) {
          alpha += p;
        } else if (const std::uint32_t a = p >> 24; a != 0) {
          alpha += a;
          for (int c = 0; c < 3; ++c) sums[c] += a * ((p >> (8 * c)) & 0xFF);
        }
      }
      if constexpr (std::is_same_v<Plane, CImageTile8>) {
        result = samples == 0 ? 0 : static_cast<std::uint32_t>(alpha / samples);
      } else if (samples != 0 && alpha != 0) {
        // Alpha can round down to 0 while the colour stays: an alpha sum of 3 over 5 samples keeps
        // its colour bits, and only a sum of 0 clears the pixel.
        result = static_cast<std::uint32_t>(alpha / samples) << 24;
        for (int c = 0; c < 3; ++c) result |= static_cast<std::uint32_t>(sums[c] / alpha) << (8 * c);
      } else {
        result = 0;
      }
      // Read without an offset, so this helper suits masks that line up with the plane.
      const std::uint32_t m = mask == nullptr ? 255 : mask->GetPixel(x, y);
      if (m != 255) {
        std::uint32_t mixed = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          mixed |= ((m * ((result >> shift) & 255) + (255 - m) * ((s >> shift) & 255)) / 255) << shift;
        }
        result = mixed;
      }
    }
  }
  return out;
}

// Three by three tiles with partial ones at the right and bottom, some painted with noise that mixes
// clear, solid and partial alpha, the others missing.
template <class Plane>
void PaintPatchwork(Plane& plane, std::int32_t width, std::int32_t height) {
  plane.Resize(width, height);
  std::uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  // A checkerboard, so each missing tile borders painted ones and samples cross between counted
  // and uncounted areas.
  const std::pair<std::int32_t, std::int32_t> painted[] = {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}};
  for (auto [col, row] : painted) {
    for (std::int32_t y = row * 128; y < std::min(height, row * 128 + 128); ++y) {
      for (std::int32_t x = col * 128; x < std::min(width, col * 128 + 128); ++x) {
        const std::uint32_t v = next();
        if constexpr (std::is_same_v<Plane, CImageTile8>) {
          plane.SetPixel(x, y, static_cast<std::uint8_t>(v % 4 == 0 ? 0 : v));
        } else {
          // Alpha 0 keeps random colour bits beneath it, so colour leaking from clear pixels would
          // show up in the comparison.
          const std::uint32_t kinds[] = {0, 255, (v >> 16) & 0xFF, 255};
          plane.SetPixel(x, y, (kinds[v % 4] << 24) | (v & 0xFFFFFF));
        }
      }
    }
  }
}

template <class Plane>
void ExpectBlurBySamples(double strength, double angle, bool masked, std::int32_t width,
                         std::int32_t height) {
  SCOPED_TRACE(testing::Message() << "strength " << strength << " angle " << angle << " masked " << masked);
  Plane plane;
  PaintPatchwork(plane, width, height);
  CImageTile8 mask;
  mask.Resize(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    // y * 3 drops out of the remainder, leaving columns of 0, 127 and 254. No pixel is fully
    // selected, so masked runs exercise the mix throughout.
    for (std::int32_t x = 0; x < width; ++x)
      mask.SetPixel(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 3 * 127));
  }
  const auto expected = BlurBySamples(plane, masked ? &mask : nullptr, strength, angle);
  TFilterParam param = WholePlane(plane);
  if (masked) param.mask = &mask;
  if constexpr (std::is_same_v<Plane, CImageTile8>) {
    FilterMotionBlur8(param, plane, strength, angle);
  } else {
    FilterMotionBlur32(param, plane, strength, angle);
  }
  std::int32_t wrong = 0;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      if (plane.GetPixel(x, y) == expected[static_cast<std::size_t>(y) * width + x]) continue;
      if (++wrong <= 3) ADD_FAILURE() << "pixel " << x << ", " << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(MotionBlur, EveryPixelIsTheAverageOfItsCountedSamples) {
  struct TCase {
    double strength;
    double angle;
    bool masked;
  };
  // Steep and shallow directions both ways, reaches of one, two and three tiles, and masks.
  const TCase cases[] = {{1.0, 0.0, false},  {7.5, 0.35, false},  {32.0, 0.35, true},
                         {40.0, 2.4, false}, {64.0, -1.2, false}, {128.0, std::numbers::pi / 2, false},
                         {128.0, 3.9, true}};
  for (const TCase& c : cases) {
    ExpectBlurBySamples<CImageTile32>(c.strength, c.angle, c.masked, 300, 290);
    ExpectBlurBySamples<CImageTile8>(c.strength, c.angle, c.masked, 300, 290);
  }
}

TEST(MotionBlur, StrengthsBeyondTheDialogsRangeGiveTheSameAverages) {
  // Sums of this many samples no longer fit beside the count, so they are made another way.
  ExpectBlurBySamples<CImageTile32>(1100.0, 0.1, false, 140, 130);
  ExpectBlurBySamples<CImageTile8>(1100.0, 0.1, true, 140, 130);
}

}  // namespace
}  // namespace zenk
