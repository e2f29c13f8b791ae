/*
 * Checks lines, frames, gradients, textured polygons and histogram charts by drawing into small
 * images and reading pixels back. Most cases start from a cleared image and draw opaque black, so
 * any non-zero pixel is a painted one and its alpha byte shows the opacity that was applied.
 * Expected values are worked out from the blend arithmetic, so a change of rounding in the drawing
 * code shows up here. Return values are checked too: shapes that miss, degenerate gradients and
 * stopped runs report false.
 */
#include <gtest/gtest.h>

#include "core/raster/draw/gradient.h"
#include "core/raster/draw/histogram.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/draw/tex_quad.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/transform/tex_raster.h"

namespace zenk {
namespace {

constexpr std::uint32_t kInk = 0xFF000000u;

// The pixels of `image` that are not 0, as (x, y) in reading order.
std::vector<std::pair<int, int>> Painted(const CImage32& image) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (image.GetPixel(x, y) != 0) out.emplace_back(x, y);
    }
  }
  return out;
}

// Clearing matters: the tests treat 0 as unpainted, so leftover pixel values would count as drawn.
CImage32 Blank(int w, int h) {
  CImage32 image(w, h);
  image.Clear();
  return image;
}

TEST(Lines, OnePixelLinesAndFrames) {
  CImage32 image = Blank(20, 12);
  EXPECT_TRUE(DrawLine32(image, 0.0, 5.0, 9.0, 5.0, kInk, 255));
  std::vector<std::pair<int, int>> row;
  for (int x = 0; x <= 9; ++x) row.emplace_back(x, 5);
  EXPECT_EQ(Painted(image), row);
  EXPECT_FALSE(DrawLine32(image, -10, -1, -2, -8, kInk, 255));

  image.Clear();
  // Both ends go up to the next whole pixel, 0.7 to 1 and 3.2 to 4, so four pixels are painted.
  DrawLine32(image, 0.7, 1, 3.2, 1, kInk, 255);
  EXPECT_EQ(Painted(image), (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));

  image.Clear();
  DrawRectFrame32(image, 2, 3, 10, 6, kInk, 255);
  const auto frame = Painted(image);
  // Columns 2 to 11 and rows 3 to 8: two full rows of 10 plus two sides of 4, with the corners
  // counted once, makes 28.
  EXPECT_EQ(frame.size(), 2u * 10 + 2u * 4);
  for (auto [x, y] : frame) EXPECT_TRUE(y == 3 || y == 8 || x == 2 || x == 11) << x << "," << y;

  image.Clear();
  DrawRectFrame32(image, 4, 4, 1, 1, kInk, 255);
  // Even a frame of size 1 by 1 paints a 2 by 2 block, reaching one pixel past the given size.
  EXPECT_EQ(Painted(image), (std::vector<std::pair<int, int>>{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));

  CImage32 border = Blank(100, 50);
  DrawBorder32(border, kInk, 255);
  EXPECT_EQ(Painted(border).size(), 2u * 100 + 2u * 48);
}

TEST(Lines, AntiAliasedRamp) {
  CImage32 image = Blank(40, 10);
  // Opaque black onto transparent keeps the opacity as alpha, so the ramp shows in the alpha bytes.
  EXPECT_TRUE(DrawLineAA32(image, 0, 2, 0, 30, 2, 255, kInk));
  int previous = -1;
  // Samples every fifth pixel and asks for no drop, without fixing exact values along the ramp.
  for (int x = 0; x <= 30; x += 5) {
    const int alpha = static_cast<int>(image.GetPixel(x, 2) >> 24);
    EXPECT_GE(alpha, previous);
    previous = alpha;
  }
  EXPECT_GT(previous, 200);
  // Drawn backwards, the clip swaps the ends and the ramp still runs from the given start.
  CImage32 back = Blank(40, 10);
  DrawLineAA32(back, 30, 2, 0, 0, 2, 255, kInk);
  EXPECT_LT(back.GetPixel(29, 2) >> 24, back.GetPixel(1, 2) >> 24);
  // A row position with the fraction 128/256 splits the opacity between the two rows.
  CImage32 half = Blank(10, 10);
  // The line climbs one row over four columns, so at x = 2 it sits at y = 2.5. The lower row takes
  // 128 of the 255 and the upper row the remaining 127.
  DrawLineAA32(half, 0, 2, 255, 4, 3, 255, kInk);
  EXPECT_EQ(half.GetPixel(2, 2) >> 24, 127u * 255 / 255);
  EXPECT_EQ(half.GetPixel(2, 3) >> 24, 128u);
}

TEST(Gradient, LinearClampedTwoColours) {
  CImage32 image = Blank(300, 1);
  const std::uint32_t c1 = 0xFF0000FFu;
  const std::uint32_t c2 = 0xFFFF0000u;
  // With 256 px between the two points, column x has position p = x, so column 255 already holds
  // the second colour and the columns after it stay there.
  ASSERT_TRUE(DrawGradient32Simple(image, NRECT(0, 0, 300, 1), 0, 0, c1, 256, 0, c2, 0, 0, 0));
  EXPECT_EQ(image.GetPixel(0, 0), c1);
  EXPECT_EQ(image.GetPixel(255, 0), c2);
  EXPECT_EQ(image.GetPixel(299, 0), c2);
  // Mid-way: each channel mixed at p = 128 with Div255(d (255 - 128) + s 128).
  const std::uint32_t mid = image.GetPixel(128, 0);
  // Red comes out as 128 and the low channel as 127: 255 * 128 + 1 = 32641, plus its own high byte
  // 127 is 32768, and shifted right by 8 that is 128.
  EXPECT_EQ((mid >> 16) & 255, (255u * 128 + 1 + ((255u * 128 + 1) >> 8)) >> 8);
  EXPECT_EQ(mid & 255, (255u * 127 + 1 + ((255u * 127 + 1) >> 8)) >> 8);
  // Start and end coincide, so there is no direction to measure along and the call is refused.
  EXPECT_FALSE(DrawGradient32Simple(image, NRECT(0, 0, 300, 1), 5, 5, c1, 5, 5, c2, 0, 0, 0));
}

TEST(Gradient, RadialClampRunsWithTheSquare) {
  CImage32 image = Blank(200, 1);
  // One colour fading out: opacity 255 - p of opaque black gives alpha 255 - p onto transparency.
  DrawGradient32Simple(image, NRECT(0, 0, 200, 1), 0, 0, kInk, 100, 0, kInk, 1, 0, 1);
  // Half way out, p is 255 * (50 / 100) squared, which is 63.75 and cut to 63. A linear ramp would
  // give 127.
  EXPECT_EQ(image.GetPixel(50, 0) >> 24, 255u - 63);
  EXPECT_EQ(image.GetPixel(0, 0) >> 24, 255u);
  EXPECT_EQ(image.GetPixel(150, 0), 0u);
}

TEST(Gradient, MaskSkipsAndScales) {
  CImage32 image = Blank(4, 1);
  CImage8 mask(4, 1);
  mask.Fill(0);
  mask.SetPixel(1, 0, 255);
  mask.SetPixel(2, 0, 128);
  // Both end colours are the same, so the gradient itself changes nothing and the alpha read back
  // is the mask value.
  DrawGradient32(image, &mask, NRECT(0, 0, 4, 1), 0, 0, kInk, 1000, 0, kInk, 0, 0, 0, 0, 0, false, nullptr);
  EXPECT_EQ(image.GetPixel(0, 0), 0u);
  EXPECT_EQ(image.GetPixel(1, 0) >> 24, 255u);
  EXPECT_EQ(image.GetPixel(2, 0) >> 24, 128u);
}

// A return of 0 tells the drawing to stop.
int StopAtOnce(TProgressInfo) {
  return 0;
}

TEST(Gradient, StoppedByProgressKeepsRowsDrawn) {
  CImage32 image = Blank(4, 4);
  EXPECT_FALSE(DrawGradient32(image, nullptr, NRECT(0, 0, 4, 4), 0, 0, kInk, 10, 0, kInk, 0, 0, 0, 0, 0,
                              false, &StopAtOnce));
  // The first row is finished before the stop takes effect, and what was drawn is not rolled back.
  // A false result therefore does not mean an unchanged image.
  EXPECT_NE(image.GetPixel(0, 0), 0u);
  EXPECT_EQ(image.GetPixel(0, 1), 0u);
}

TEST(TexQuad, EdgesAndPlots) {
  TTexPolygon quad;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(quad.AddVertex(i, i, 0, 0));
  // Four vertices is the limit; a fifth is refused and the count stays as it was.
  EXPECT_FALSE(quad.AddVertex(9, 9, 9, 9));
  EXPECT_EQ(quad.GetCount(), 4);

  TTexPolygon edge;
  edge.AddVertex(0, 0, 0, 0);
  edge.AddVertex(10, 10, 1, 2);
  edge.AddVertex(20, 10, 1, 2);
  TTexEdges edges;
  edges.Add(edge.GetData(0), edge.GetData(1));
  edges.Add(edge.GetData(1), edge.GetData(2));
  double x, u, v;
  ASSERT_TRUE(edges.IntersectRow(0, 4.5, x, u, v));
  // The row is sampled 0.00123456789 below its nominal position, so a whole-numbered row does not
  // fall exactly on a vertex. On this diagonal x equals the sampled y; u is a tenth of that and v
  // twice u.
  EXPECT_DOUBLE_EQ(x, 4.50123456789);
  EXPECT_DOUBLE_EQ(u, 0.450123456789);
  EXPECT_DOUBLE_EQ(v, 0.900246913578);
  // Row 10 is sampled just past the end of the first edge, and the second edge is horizontal, so
  // neither gives a crossing.
  EXPECT_FALSE(edges.IntersectRow(0, 10, x, u, v));
  EXPECT_FALSE(edges.IntersectRow(1, 10, x, u, v));

  TTexMapParam param;
  InitTexMapParam(param);
  param.color = 0xFF123456u;
  CImage32 image = Blank(2, 1);
  // Source value 2 has its lowest bit clear and leaves the pixel transparent, while 3 has it set
  // and writes the colour.
  TexPlotBit32(image, 0, 0, 2, param);
  TexPlotBit32(image, 1, 0, 3, param);
  EXPECT_EQ(image.GetPixel(0, 0) >> 24, 0u);
  EXPECT_EQ(image.GetPixel(1, 0), 0xFF123456u);
  // Clear bits of line art are never written, so a quad of an empty source creates no tile.
  CImageTile1 plane;
  CImageTile1 empty;
  ASSERT_TRUE(plane.Resize(10, 10));
  ASSERT_TRUE(empty.Resize(10, 10));
  TTexPolygon square;
  square.AddVertex(0, 0, 0, 0);
  square.AddVertex(10, 0, 10, 0);
  square.AddVertex(10, 10, 10, 10);
  square.AddVertex(0, 10, 0, 10);
  RasterTexPolygon1(plane, empty, square, param);
  EXPECT_EQ(plane.CountTiles(), 0);
}

TEST(Histogram, CountsAndBars) {
  CImageTile32 colour;
  ASSERT_TRUE(colour.Resize(300, 300));
  std::uint32_t bins[256] = {};
  HistogramTile32Sum(bins, colour);
  // A colour plane with no pixels set adds nothing, not even to bin 0. The grey plane below
  // behaves differently: its 60,000 untouched pixels are all counted as 0.
  EXPECT_EQ(std::count(bins, bins + 256, 0u), 256);
  colour.SetPixel(200, 7, 0xFF102030u);
  HistogramTile32Sum(bins, colour);
  // The three channels share one table, so a single pixel raises three bins.
  EXPECT_EQ(bins[0x10], 1u);
  EXPECT_EQ(bins[0x20], 1u);
  EXPECT_EQ(bins[0x30], 1u);

  CImageTile8 grey;
  ASSERT_TRUE(grey.Resize(300, 200));
  std::uint32_t greyBins[256] = {};
  HistogramTile8(greyBins, grey);
  EXPECT_EQ(greyBins[0], 300u * 200);

  std::uint32_t empty[256] = {};
  CImage32 chart(128, 20);
  DrawHistogram(empty, chart, 1, kInk, 0, 255);
  // When all bins are empty the chart is plain background. The one-pixel bars for empty bins
  // appear once some bin holds a count.
  EXPECT_TRUE(chart.IsUniformColor(0xFFFFFFFFu));
  DrawHistogramRGB(empty, empty, empty, chart, 1, 0, 255);
  EXPECT_TRUE(chart.IsUniformColor(0xFF404040u));
  std::uint32_t one[256] = {};
  one[2] = 5;
  DrawHistogram(one, chart, 1, kInk, 0, 255);
  // Bin 2 holds the largest count, so its bar reaches the top row.
  EXPECT_EQ(chart.GetPixel(1, 0), kInk);   // column x shows bin 2x at width 128
  EXPECT_EQ(chart.GetPixel(0, 19), kInk);  // an empty bin still shows one pixel
  EXPECT_EQ(chart.GetPixel(0, 18), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zenk
