/*
 * Checks 256-entry lookup tables and the passes that apply them to tiled colour and grey planes,
 * then dilation, alpha edges and cubic interpolation. The tile counts matter as much as the
 * pixels: a pass must leave empty tiles unallocated when zero maps to zero, and create them when
 * it does not. Planes use 128-pixel tiles, so 300 x 200 spans 3 x 2 of them. The progress test
 * shares two globals with its callback.
 */
#include "core/filters/color_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/filters/dilate.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/transform/cubic_kernel.h"

namespace zenk {
namespace {

// Four grey values weighted at the fraction t.
std::uint8_t CubicAt(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, float t) {
  const std::uint8_t v[4] = {a, b, c, d};
  return CubicInterpolate4(v, CubicWeights(t));
}

TEST(ColorTables, Makers) {
  const ColorTable identity = MakeLevelTable(TLevelsParam{});
  for (int i = 0; i < 256; ++i) ASSERT_EQ(identity[i], i);
  // Inputs 50 to 200 are stretched to 0 to 255 and clamped outside. For 125 that is 75 / 150 * 255
  // = 127.5, truncated to 127.
  TLevelsParam narrow;
  narrow.inputLow = 50;
  narrow.inputHigh = 200;
  const ColorTable levels = MakeLevelTable(narrow);
  EXPECT_EQ(levels[50], 0);
  EXPECT_EQ(levels[10], 0);
  EXPECT_EQ(levels[200], 255);
  EXPECT_EQ(levels[125], 127);
  // The exponent is 1 / gamma, so 0.5 squares the value: (128 / 255)^2 * 255 = 64.25, stored as
  // 64.
  TLevelsParam dark;
  dark.gamma = 0.5;
  EXPECT_EQ(MakeLevelTable(dark)[128], 64);
  TLevelsParam inverted;
  inverted.outputLow = 255;
  inverted.outputHigh = 0;
  EXPECT_EQ(MakeLevelTable(inverted)[0], 255);
  EXPECT_EQ(MakeLevelTable(inverted)[255], 0);

  // The argument is a percentage: at 300, entry 84 becomes 252 and 85 reaches 255, where larger
  // inputs have to be clamped.
  const ColorTable red300 = MakeChannelTable(300);
  EXPECT_EQ(red300[84], 252);
  EXPECT_EQ(red300[85], 255);
  EXPECT_EQ(MakeChannelTable(0)[200], 0);
  const ColorTable two = MakePosterizeTable(2);
  EXPECT_EQ(two[127], 0);
  EXPECT_EQ(two[128], 255);
  // Four steps make bands of 64 inputs, and band n gives n * 255 / 3. Input 191 is in band 2,
  // hence 170, and 192 starts band 3.
  const ColorTable four = MakePosterizeTable(4);
  for (auto [input, output] :
       {std::pair{63, 0}, {64, 85}, {127, 85}, {128, 170}, {191, 170}, {192, 255}, {255, 255}}) {
    EXPECT_EQ(four[input], output) << input;
  }
  const ColorTable all = MakePosterizeTable(256);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(all[i], i);
}

TEST(ColorTables, ColourPassKeepsEmptyAreasAndAlpha) {
  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(300, 300));
  TFilterParam param;
  param.rect = NRECT(0, 0, 300, 300);
  FilterChannel32(param, plane, 0, 100, 100);
  // An empty plane must stay without tiles: the red factor 0 and the two factors of 100 all map
  // zero to zero.
  EXPECT_EQ(plane.CountTiles(), 0);
  plane.SetPixel(5, 5, 0x80FF2040u);
  plane.SetPixel(6, 5, 0x00FF2040u);
  FilterChannel32(param, plane, 0, 100, 100);
  EXPECT_EQ(plane.GetPixel(5, 5), 0x80002040u);
  EXPECT_EQ(plane.GetPixel(6, 5), 0x00002040u);  // transparent colour bytes are mapped too
}

TEST(ColorTables, SelectionCases) {
  CImageTile32 plane;
  CImageTile8 mask;
  ASSERT_TRUE(plane.Resize(300, 300));
  ASSERT_TRUE(mask.Resize(300, 300));
  plane.SetPixel(5, 5, 0xFFFF0000u);
  plane.SetPixel(200, 5, 0xFFFF0000u);  // tile (1, 0): no mask tile there
  plane.SetPixel(6, 5, 0x00FF0000u);
  mask.FillRect(0, 0, 128, 128, 255);
  TFilterParam param;
  param.rect = NRECT(0, 0, 300, 300);
  param.mask = &mask;
  FilterChannel32(param, plane, 0, 100, 100);
  EXPECT_EQ(plane.GetPixel(5, 5), 0xFF000000u);
  EXPECT_EQ(plane.GetPixel(200, 5), 0xFFFF0000u);
  // At an offset, transparent pixels are left alone.
  param.maskOffsetX = 1;
  // Red is set again because the first pass cleared it. Pixel (6, 5) is not, and a factor of 0
  // cannot bring red back, so its check below covers both passes.
  plane.SetPixel(5, 5, 0xFFFF0000u);
  FilterChannel32(param, plane, 0, 100, 100);
  EXPECT_EQ(plane.GetPixel(5, 5), 0xFF000000u);
  EXPECT_EQ(plane.GetPixel(6, 5), 0x00FF0000u);
}

TEST(ColorTables, GreyPassFillsAndCleansUp) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(300, 200));
  TFilterParam param;
  param.rect = NRECT(0, 0, 300, 200);
  // Zero now maps to 40, so even empty areas have to be filled, which allocates all 3 x 2 tiles.
  TLevelsParam lift;
  lift.outputLow = 40;
  FilterLevels8(param, plane, lift);
  EXPECT_EQ(plane.CountTiles(), 6);
  EXPECT_EQ(plane.GetPixel(299, 199), 40);
  CImageTile8 posterized;
  ASSERT_TRUE(posterized.Resize(300, 200));
  // With four steps 200 becomes 255 and zero stays zero, so only the tile holding this pixel may
  // exist afterwards.
  posterized.SetPixel(1, 1, 200);
  EXPECT_TRUE(FilterPosterize8(param, posterized, 4));
  EXPECT_EQ(posterized.CountTiles(), 1);
  posterized.SetPixel(2, 1, 10);
  FillNonZero8(param, posterized, 255);
  EXPECT_EQ(posterized.GetPixel(0, 1), 0);
  EXPECT_EQ(posterized.GetPixel(1, 1), 255);
  EXPECT_EQ(posterized.GetPixel(2, 1), 255);
}

// The callback receives nothing but the progress info, so its results live at namespace scope. The
// test must reset the count before the pass.
int progressCalls = 0;
double lastPercent = 0;
int CountProgress(TProgressInfo info) {
  ++progressCalls;
  lastPercent = info.percent;
  return 1;
}

TEST(ColorTables, ProgressCountsTheMarginTiles) {
  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(384, 256));
  plane.SetPixel(383, 255, 0xFF000000u);  // the last tile of a 3 x 2 range
  TFilterParam param;
  param.rect = NRECT(0, 0, 384, 256);
  param.progress = &CountProgress;
  progressCalls = 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(120));  // past the shared throttle
  FilterPosterize32(param, plane, 2);
  // Only tile (2, 1) exists: the 8th of the 5 x 4 positions, margin included.
  ASSERT_EQ(progressCalls, 1);
  // Meaningful only after the assertion above, since lastPercent is not reset and would otherwise
  // hold an older value.
  EXPECT_DOUBLE_EQ(lastPercent, 8.0 / 20 * 100);
}

TEST(Dilate, MaximumOverTheSquare) {
  CImage8 image(7, 7);
  image.Fill(0);
  image.SetPixel(3, 3, 200);
  // Radius 0 must leave the image unchanged, because the radius 1 call continues from the same
  // image. That one spreads 200 over x and y 2 to 4.
  DilateImage8(image, 0, nullptr);
  EXPECT_EQ(image.GetPixel(2, 3), 0);
  DilateImage8(image, 1, nullptr);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(image.GetPixel(x, y), std::abs(x - 3) <= 1 && std::abs(y - 3) <= 1 ? 200 : 0);
  }
}

TEST(AlphaEdges, FlatAndRimPixels) {
  EdgeTable table;
  // The offset of 1000 makes the table index visible in the result: 1255 means an alpha difference
  // of 255. Flat pixels give 0 and not table[0], which is 1000.
  for (int i = 0; i < 256; ++i) table[i] = 1000 + i;
  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(10, 10));
  plane.FillRect(2, 2, 5, 5, 0xFF000000u);
  EXPECT_EQ(AlphaEdgeAt(plane, 4, 4, table), 0);
  EXPECT_EQ(AlphaEdgeAt(plane, 2, 4, table), 1255);
  EXPECT_EQ(AlphaEdgeAt(plane, 0, 0, table), 0);
  // Tile (0, 0) starts at the plane's origin, so the same coordinates serve for both lookups.
  const CImage32* tile = plane.GetTile(0, 0);
  EXPECT_EQ(AlphaEdgeInTile(*tile, 2, 4, table), 1255);
  EXPECT_EQ(AlphaEdgeInTile(*tile, 4, 4, table), 0);
}

TEST(Cubic, KernelAndClamp) {
  EXPECT_FLOAT_EQ(CubicWeight(0), 1.0f);
  EXPECT_FLOAT_EQ(CubicWeight(1), 0.0f);
  EXPECT_FLOAT_EQ(CubicWeight(2), 0.0f);
  // The kernel is even: -0.5 gives the same 0.59375 as 0.5.
  EXPECT_FLOAT_EQ(CubicWeight(-0.5f), 1.25f * 0.125f - 2.25f * 0.25f + 1);
  // The weights sum to 1, so a flat run keeps its value. The 0.45 added before truncation absorbs
  // small float errors, such as 6.9999 for 7.
  EXPECT_EQ(CubicAt(7, 7, 7, 7, 0.3f), 7);
  EXPECT_EQ(CubicAt(0, 100, 200, 255, 0.0f), 100);
  const std::uint8_t v = CubicAt(0, 255, 0, 255, 0.5f);
  EXPECT_LE(v, 255);
  // 127.5 + 0.45 is 127.95, so an exact half goes down, where adding 0.5 would give 128.
  EXPECT_EQ(CubicAt(0, 0, 255, 255, 0.5f), 127);  // trunc(255 (0.59375 - 0.09375) + 0.45)
}

}  // namespace
}  // namespace zenk
