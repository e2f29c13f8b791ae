/*
 * Checks the conversions between packed RGB and hue-based models, the reductions to one grey
 * value, and the piecewise linear scale. Grey has no hue, which is written as -1, and the way back
 * insists on that pairing. Channels are cut down to integers and not rounded, which explains the
 * values one below the expected.
 */
#include "core/raster/colour/colour_space.h"

#include <gtest/gtest.h>

#include "core/raster/colour/linear_mapper.h"

namespace zenk {
namespace {

TEST(ColourSpace, HsvOfPrimariesAndGreys) {
  double h, s, v;
  RgbToHsv(0xFFFF0000u, h, s, v);
  EXPECT_EQ(h, 0.0);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(v, 1.0);
  RgbToHsv(0xFF808080u, h, s, v);
  EXPECT_EQ(h, -1.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_DOUBLE_EQ(v, 128 * (1.0 / 255));
  RgbToHsv(0xFF0000FFu, h, s, v);
  EXPECT_EQ(h, 240.0);
}

// Zero saturation is accepted only with hue -1; any other hue returns false and leaves the colour
// as it was. Half of 255 is 127.5, cut to 0x7F. Hue 360 wraps to 0.
TEST(ColourSpace, HsvToRgbRefusesAHueOnGrey) {
  std::uint32_t c = 0x80123456u;
  EXPECT_TRUE(HsvToRgb(-1, 0, 0.5, c));
  EXPECT_EQ(c, 0x807F7F7Fu);  // alpha kept
  c = 0x11223344u;
  EXPECT_FALSE(HsvToRgb(120, 0, 0.5, c));
  EXPECT_EQ(c, 0x11223344u);
  std::uint32_t a = 0xFF000000u;
  std::uint32_t b = 0xFF000000u;
  HsvToRgb(360, 1, 1, a);
  HsvToRgb(0, 1, 1, b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, 0xFFFF0000u);
}

// Hue is in tenths of a degree, saturation in thousandths and value in 0 to 255. For 0xFF0080 the
// real hue is about 329.9 degrees, but integer steps give 3300.
TEST(ColourSpace, IntegerHsv) {
  int h, s, v;
  RgbToHsvInt(0xFF00FF00u, h, s, v);
  EXPECT_EQ(h, 1200);
  EXPECT_EQ(s, 1000);
  EXPECT_EQ(v, 255);
  RgbToHsvInt(0xFFFF0080u, h, s, v);
  EXPECT_EQ(h, 3300);
  std::uint32_t c = 0xFF000000u;
  HsvIntToRgb(0, 1000, 255, c);
  EXPECT_EQ(c, 0xFFFF0000u);
  c = 0xFF000000u;
  HsvIntToRgb(3600, 1000, 255, c);
  EXPECT_EQ(c, 0xFFFF0000u);
}

// Both functions take lightness before saturation, unlike the HSV pair. Truncation on the way back
// can lose one unit but must never add one.
TEST(ColourSpace, HslRoundTripLosesAtMostOneUnit) {
  for (std::uint32_t colour : {0xFF102030u, 0xFFFF8000u, 0xFF7F3FBFu, 0xFF01FE80u, 0xFFC0C0C1u}) {
    double h, l, s;
    RgbToHsl(colour, h, l, s);
    std::uint32_t back = 0xFF000000u;
    ASSERT_TRUE(HslToRgb(h, l, s, back));
    for (int shift : {0, 8, 16}) {
      const int want = (colour >> shift) & 255;
      const int got = (back >> shift) & 255;
      EXPECT_TRUE(got == want || got == want - 1) << std::hex << colour << " shift " << shift;
    }
  }
  double h, l, s;
  RgbToHsl(0xFF404040u, h, l, s);
  EXPECT_EQ(h, -1.0);
  std::uint32_t grey = 0;
  EXPECT_FALSE(HslToRgb(10, 0.5, 0, grey));
}

TEST(ColourSpace, Reductions) {
  const std::uint32_t white = 0xFFFFFFFFu;
  const std::uint32_t green = 0xFF00FF00u;
  const std::uint32_t red = 0x00FF0000u;
  EXPECT_EQ(ColorLuma(&white), 255);
  EXPECT_EQ(ColorLuma(&green), 149);
  EXPECT_EQ(ColorLightness(&red), 127);
  EXPECT_TRUE(IsBlackRgb(0xFF000000u));
  EXPECT_FALSE(IsBlackRgb(0x00000001u));
}

// Points are pairs of position and value. Unmap(72, 200) is position 0.36, nine tenths of the way
// to 0.4, so 0.5 + 0.9 * 9.5 = 9.05. Values past the last point stop at the end, and a mapper with
// no points returns its input.
TEST(LinearMapper, BlurDialogScale) {
  CLinearMapper mapper;
  for (auto [p, v] : {std::pair{0.0, 0.5}, {0.4, 10.0}, {0.6, 50.0}, {0.85, 100.0}, {1.0, 300.0}}) {
    mapper.AddPoint(p, v);
  }
  EXPECT_NEAR(static_cast<double>(mapper.Map(1, 100)), 0.5 / 9.5 * 0.4 * 100, 1e-9);
  EXPECT_EQ(static_cast<double>(mapper.Map(300, 100)), 100.0);
  EXPECT_EQ(static_cast<double>(mapper.Map(400, 100)), 100.0);
  EXPECT_NEAR(static_cast<double>(mapper.Unmap(40, 100)), 10.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(mapper.Unmap(72, 200)), 9.05, 1e-9);
  CLinearMapper empty;
  EXPECT_EQ(static_cast<double>(empty.Map(7, 3)), 7.0);
}

}  // namespace
}  // namespace zenk
