/*
 * Fills polygons and plots lines, circles and spans on small canvases, then reads pixels back to
 * pin down which of them take ink and how strongly. The shape tests pass contours to a fill
 * together with a PolyFillOption and check single pixels or the extent that InkBounds finds. The
 * option carries switches in and, in its changed field, the touched rectangle out. Flat images and
 * tiled planes are set against each other where their rules differ, as in row sampling and in the
 * answer to too many crossings. The closing tests call the planes' own plotting methods instead.
 */
#include "core/raster/draw/polygon_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/raster/dab/dab_param.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

// Black differs from a blank pixel by its alpha alone, so tests for ink compare the whole value
// with zero, not a colour channel.
constexpr std::uint32_t kInk = 0xFF000000u;

PolygonPoints Square(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Rows and columns that hold ink in a 32-bit image or plane, read through GetPixel.
template <class Target>
NRECT InkBounds(const Target& t) {
  // Starts empty, so a target without ink gives back an empty rectangle and the first inked pixel
  // makes it 1 x 1.
  NRECT r;
  for (int y = 0; y < t.GetHeight(); ++y) {
    for (int x = 0; x < t.GetWidth(); ++x) {
      if (t.GetPixel(x, y) != 0) r.UnionPoint(x, y);
    }
  }
  return r;
}

TEST(PolygonFill, SquareFillsWholePixelsOnImagesAndPlanes) {
  CImage32 image(40, 40);
  image.Clear();
  PolyFillOption option;
  option.Init();
  ASSERT_TRUE(FillPolygon32(image, Square(10, 10, 20, 20), kInk, 255, option));
  EXPECT_EQ(InkBounds(image), NRECT(10, 10, 10, 10));
  // The reported rectangle runs one column past the ink: columns 10 to 20 against inked columns 10
  // to 19.
  EXPECT_EQ(option.changed, NRECT(10, 10, 11, 10));

  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(40, 40));
  PolyFillOption planeOption;
  ASSERT_TRUE(FillPolygonTile32(plane, Square(10, 10, 20, 20), kInk, 255, planeOption));
  EXPECT_EQ(InkBounds(plane), NRECT(10, 10, 10, 10));
}

TEST(PolygonFill, ImagesSampleRowCentresAndPlanesRowTops) {
  CImage32 image(40, 40);
  image.Clear();
  PolyFillOption option;
  FillPolygon32(image, Square(10, 10.3, 20, 20.3), kInk, 255, option);
  // Row 10 has its centre at 10.5, inside 10.3 to 20.3, and row 20 has it at 20.5, outside, so
  // rows 10 to 19 fill.
  EXPECT_EQ(InkBounds(image), NRECT(10, 10, 10, 10));
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(40, 40));
  FillPolygonTile8(plane, Square(10, 10.3, 20, 20.3), 255, 255, option);
  // A plane tests the top of the row: 10.0 lies outside and 20.0 inside, so the same square fills
  // rows 11 to 20.
  EXPECT_EQ(InkBounds(plane), NRECT(10, 11, 10, 10));
}

PolygonPoints Pentagram(double cx, double cy, double r) {
  PolygonPoints points;
  for (int i = 0; i < 5; ++i) {
    // Starts at the top, as y grows downwards, and turns 144 degrees a step, so the outline joins
    // every second point, crosses itself and winds round the middle twice.
    const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return points;
}

TEST(PolygonFill, PentagramHollowEvenOddSolidNonZero) {
  CImage32 evenOdd(100, 100);
  CImage32 nonZero(100, 100);
  evenOdd.Clear();
  nonZero.Clear();
  PolyFillOption option;
  ASSERT_TRUE(FillPolygon32(evenOdd, Pentagram(50, 50, 40), kInk, 255, option));
  ASSERT_TRUE(FillPolygonNonZero32(nonZero, Pentagram(50, 50, 40), kInk, 255, option));
  // The winding number here is 2: even, hence a hole by the first rule, but not zero, hence solid
  // by the second.
  EXPECT_EQ(evenOdd.GetPixel(50, 52), 0u);
  EXPECT_EQ(nonZero.GetPixel(50, 52), kInk);
  EXPECT_EQ(evenOdd.GetPixel(50, 15), kInk);  // a point of the star
}

TEST(PolygonFill, NonZeroTranslucentCoversOverlapsOnce) {
  CImage32 image(60, 20);
  image.Clear();
  // One contour running round the same band twice.
  const PolygonPoints twice = {{5, 5}, {50, 5}, {50, 15}, {5, 15}, {5, 5}, {50, 5}, {50, 15}, {5, 15}};
  PolyFillOption option;
  ASSERT_TRUE(FillPolygonNonZero32(image, twice, kInk, 128, option));
  // Blending the band once for each turn would end near alpha 191 instead.
  EXPECT_EQ(image.GetPixel(20, 10) >> 24, 128u);
}

TEST(PolygonFill, ShortSpansDrawOnePixel) {
  for (auto [x1, x2, pixel] : {std::tuple{5.2, 5.4, 5}, {5.6, 5.8, 6}}) {
    CImage32 image(20, 20);
    image.Clear();
    PolyFillOption option;
    FillPolygon32(image, Square(x1, 2, x2, 8), kInk, 255, option);
    // A span only 0.2 wide still leaves one pixel, at the whole number nearest its ends: 5.2 and
    // 5.4 give 5, 5.6 and 5.8 give 6.
    EXPECT_EQ(InkBounds(image), NRECT(pixel, 2, 1, 6)) << x1;
  }
}

TEST(PolygonFill, FourSubRowsAverageCoverage) {
  CImage32 image(40, 40);
  image.Clear();
  PolyFillOption option;
  option.antiAlias = option.fourRows = true;
  ASSERT_TRUE(FillPolygon32(image, Square(5.0, 10.5, 30.0, 20.0), kInk, 255, option));
  // The edge at 10.5 leaves two of this row's four sub-rows covered: 2 * 255 / 4 = 127, rounded
  // down.
  EXPECT_EQ(image.GetPixel(15, 10) >> 24, 127u);
  EXPECT_EQ(image.GetPixel(15, 12) >> 24, 255u);
}

TEST(PolygonFill, TooManyCrossingsLeaveImageRowsButStopPlanes) {
  // A comb of 128 teeth crosses the line y = 5.5 256 times.
  PolygonPoints comb;
  for (int i = 0; i < 128; ++i) {
    comb.emplace_back(i * 2.0, 10);
    comb.emplace_back(i * 2.0 + 0.5, 0);
    comb.emplace_back(i * 2.0 + 1.0, 10);
  }
  // Below the teeth a row crosses only the two outer sides, so row 15 has no excess of its own.
  comb.emplace_back(256, 20);
  comb.emplace_back(0, 20);
  CImage32 image(300, 30);
  image.Clear();
  PolyFillOption option;
  EXPECT_TRUE(FillPolygon32(image, comb, kInk, 255, option));
  // An image loses just the overfull rows and the fill still succeeds; a plane refuses the call,
  // and even row 15 stays blank.
  EXPECT_EQ(image.GetPixel(100, 5), 0u);
  EXPECT_NE(image.GetPixel(100, 15), 0u);
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(300, 30));
  EXPECT_FALSE(FillPolygonTile8(plane, comb, 255, 255, option));
  EXPECT_EQ(plane.GetPixel(100, 15), 0);
}

TEST(PolygonFill, ShapesAcrossTheEdgeHaveACleanBorder) {
  CImage32 image(20, 20);
  image.Clear();
  PolyFillOption option;
  option.antiAlias = option.fourRows = true;
  ASSERT_TRUE(FillPolygon32(image, Square(-0.5, -0.5, 10.5, 10.5), kInk, 255, option));
  EXPECT_EQ(image.GetPixel(0, 5), kInk);
  EXPECT_EQ(image.GetPixel(5, 0), kInk);
  EXPECT_EQ(image.GetPixel(0, 0), kInk);
  // The square ends at 10.5, half way through this column, while its overhang at -0.5 leaves
  // column 0 at full strength.
  EXPECT_EQ(image.GetPixel(10, 5) >> 24, 127u);
  CImage32 wide(100, 3);
  wide.Clear();
  ASSERT_TRUE(FillPolygon32(wide, Square(99.2, 0, 103.1, 3), kInk, 255, option));
  // Pixel 99 is covered from 99.2 to 100, so its alpha is near 204.
  EXPECT_NEAR(static_cast<double>(wide.GetPixel(99, 1) >> 24), 0.8 * 255, 2.0);  // the covered share
  EXPECT_EQ(wide.GetPixel(98, 1), 0u);
}

TEST(PolygonFill, RefusalsAndOddRows) {
  CImage32 image(20, 20);
  image.Clear();
  PolyFillOption option;
  EXPECT_FALSE(FillPolygon32(image, {{1, 1}, {5, 5}}, kInk, 255, option));
  // This square has enough points but lies wholly below the 20 rows; a refused fill reports no
  // changed area.
  EXPECT_FALSE(FillPolygon32(image, Square(1, 30, 5, 40), kInk, 255, option));
  EXPECT_TRUE(option.changed.IsEmpty());
  option.skipOddRows = true;
  FillPolygon32(image, Square(0, 0, 10, 10), kInk, 255, option);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(image.GetPixel(3, y) != 0, y % 2 == 0) << y;
}

// A set fill at every plane depth leaves out a contour of fewer than three points and still fills the
// others, so a stray two-point subpath of a script path does not cost the whole shape.
TEST(PolygonFill, SetFillsLeaveOutShortContours) {
  const std::vector<PolygonPoints> set = {{{1, 1}, {8, 8}}, Square(2, 2, 10, 10)};
  PolyFillOption option;
  CImageTile32 plane32;
  ASSERT_TRUE(plane32.Resize(20, 20));
  EXPECT_TRUE(FillPolygonSetTile32(plane32, set, kInk, 255, option));
  EXPECT_NE(plane32.GetPixel(5, 5), 0u);
  CImageTile8 plane8;
  ASSERT_TRUE(plane8.Resize(20, 20));
  EXPECT_TRUE(FillPolygonSetTile8(plane8, set, 255, 255, option));
  EXPECT_EQ(plane8.GetPixel(5, 5), 255);
  EXPECT_EQ(plane8.GetPixel(12, 12), 0);
  CImageTile1 plane1;
  ASSERT_TRUE(plane1.Resize(20, 20));
  EXPECT_TRUE(FillPolygonSetTile1(plane1, set, 1, 255, option));
  EXPECT_EQ(plane1.GetPixel(5, 5), 1);
  EXPECT_FALSE(FillPolygonSetTile8(plane8, {{{1, 1}, {8, 8}}}, 255, 255, option)) << "nothing left to fill";
}

TEST(PolygonFill, OneBitSpanEndingAtARowEndStaysInTheRow) {
  // 256 wide: a span reaching the width must not run past the row into the next.
  CImageTile1 plane;
  ASSERT_TRUE(plane.Resize(256, 4));
  PolyFillOption option;
  option.antiAlias = true;
  ASSERT_TRUE(FillPolygonTile1(plane, Square(200, 1, 300, 2), 1, 255, option));
  EXPECT_EQ(plane.GetPixel(255, 1), 1);
  // An overrun could land at the start of the next row or wrap to the start of its own, so both
  // are checked.
  EXPECT_EQ(plane.GetPixel(0, 2), 0);
  EXPECT_EQ(plane.GetPixel(0, 1), 0);
}

TEST(TilePlots, ThresholdAndZeroInk) {
  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(10, 10));
  bits.PlotLinePixel(2, 2, 1, 127);
  EXPECT_EQ(bits.GetPixel(2, 2), 0);
  bits.PlotLinePixel(2, 2, 1, 128);
  EXPECT_EQ(bits.GetPixel(2, 2), 1);
  CImageTile8 grey;
  ASSERT_TRUE(grey.Resize(300, 10));
  // Neither zero ink nor a point off the plane may create a tile, which would cost memory for
  // nothing visible.
  grey.PlotBlend(200, 2, 0, 255);
  EXPECT_EQ(grey.CountTiles(), 0);
  grey.PlotBlend(-1, 2, 200, 255);
  EXPECT_EQ(grey.CountTiles(), 0);
  EXPECT_TRUE(grey.DrawLineAA(0, 5, 299, 5, 200, 255));
  EXPECT_EQ(grey.GetPixel(150, 5), 200);
  EXPECT_FALSE(grey.DrawLineAA(0, 50, 299, 60, 200, 255));
}

TEST(TilePlots, OneBitLinesAndCirclesAndGreyMaxSpans) {
  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(300, 20));
  EXPECT_TRUE(bits.DrawLine(0.7, 3, 3.2, 3, 1, 255));
  EXPECT_EQ(bits.GetPixel(0, 3), 0);
  // The far end at 3.2 still inks pixel 4, so the ends do not simply go to the nearest pixel.
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(bits.GetPixel(x, 3), 1) << x;
  EXPECT_EQ(bits.GetPixel(5, 3), 0);
  EXPECT_TRUE(bits.DrawLine(0, 6, 10, 6, 1, 127));  // below the threshold: nothing
  EXPECT_EQ(bits.GetPixel(5, 6), 0);
  TDabParam8 param;
  param.value = 1;
  ASSERT_TRUE(bits.FillCircle(200, 10, 6, param));
  EXPECT_EQ(bits.GetPixel(200, 10), 1);
  // The circle is not symmetric at its extremes: the leftmost pixel at distance 6 is inked, the
  // topmost one is not.
  EXPECT_EQ(bits.GetPixel(194, 10), 1);
  EXPECT_EQ(bits.GetPixel(200, 4), 0);

  CImageTile8 grey;
  ASSERT_TRUE(grey.Resize(10, 1));
  grey.FillRect(0, 0, 10, 1, 90);
  grey.SetPixel(5, 0, 200);
  EXPECT_TRUE(grey.MaxHLine(0, 9, 0, 255, 128));
  EXPECT_EQ(grey.GetPixel(0, 0), 255 * 128 / 255);
  // The span's value scales to 128, which lifts 90 but leaves the larger 200 alone; blending would
  // have raised it to about 227.
  EXPECT_EQ(grey.GetPixel(5, 0), 200);
}

}  // namespace
}  // namespace zenk
