#include <gtest/gtest.h>

#include "core/raster/dab/dab_param.h"
#include "core/raster/screen/dither.h"
#include "core/raster/screen/halftone.h"
#include "core/raster/screen/noise.h"

namespace zenk {
namespace {

int InkCount(const CImage1& image) {
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) n += image.GetPixel(x, y);
  }
  return n;
}

// The inked pixels of the w x h area at the origin at one level.
int InkCount(const CHalftoneData& screen, int level, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) n += screen.IsDot(x, y, level);
  }
  return n;
}

TEST(Halftone, CellSizesByRuling) {
  CHalftoneData dots;
  dots.Setup(1, 60, 600);
  EXPECT_EQ(dots.GetCellWidth(), 7);
  EXPECT_EQ(dots.GetCellHeight(), 7);
  CHalftoneData coarse;
  coarse.Setup(1, 5, 600);
  EXPECT_EQ(coarse.GetCellWidth(), 85);
  // The large builder's cells grow with the level up to half ink, then the inverse fills up.
  EXPECT_LT(InkCount(coarse, 20, 170, 170), InkCount(coarse, 100, 170, 170));
  EXPECT_EQ(InkCount(coarse, 0, 170, 170), 0);
}

TEST(Halftone, RowLineCells) {
  CHalftoneData rows;
  rows.Setup(2, 60, 600);
  ASSERT_EQ(rows.GetCellWidth(), 10);
  // Level 128 starts its run, so no screen cell mixes in another level: each is that level's cell.
  ASSERT_LE(rows.GetMix(128), 0);
  EXPECT_EQ(InkCount(rows, 128, 10, 10), 51);
  for (int x = 0; x < 10; ++x) EXPECT_TRUE(rows.IsDot(x, 4, 128));
  EXPECT_TRUE(rows.IsDot(0, 5, 128));
  EXPECT_FALSE(rows.IsDot(1, 5, 128));
  EXPECT_TRUE(rows.IsDot(10, 15, 128));  // the next cell repeats it
  EXPECT_FALSE(rows.IsDot(11, 15, 128));
  EXPECT_EQ(InkCount(rows, 255, 10, 10), 100);
  EXPECT_EQ(InkCount(rows, 0, 10, 10), 0);
}

TEST(Halftone, LevelRunsAndMixTable) {
  CHalftoneData rows;
  rows.Setup(2, 60, 600);
  // Levels 1 and 2 both ink one pixel of the 10 x 10 cell (1 x 100 / 256 = 2 x 100 / 256 = 0), level 3 two.
  EXPECT_EQ(rows.GetLowerLevel(2), 1);
  EXPECT_EQ(rows.GetUpperLevel(1), 3);
  EXPECT_EQ(rows.GetUpperLevel(2), 3);
  EXPECT_EQ(rows.GetMix(1), 0);
  EXPECT_EQ(rows.GetMix(2), (2 - 1) * 64 / (3 - 1));
  EXPECT_EQ(rows.GetMix(0), -1);
  // Inside the run, screen cells choose between the run's two cells by the order matrix.
  int inked = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) inked += rows.IsDot(x, y, 2);
  }
  EXPECT_GT(inked, 64);  // more than one pixel a cell: some cells take level 3's two pixels
  EXPECT_LT(inked, 2 * 64);
}

TEST(Halftone, DotScreenParityAndEnds) {
  CHalftoneData dots;
  dots.Setup(1, 60, 600);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      EXPECT_FALSE(dots.IsDot(x, y, 0));
      EXPECT_TRUE(dots.IsDot(x, y, 255));
      const bool odd = ((x / 7 + y / 7) & 1) != 0;
      for (int level : {1, 64, 127}) {
        if (odd) {
          EXPECT_FALSE(dots.IsDot(x, y, level));
        }
      }
      for (int level : {128, 200, 254}) {
        if (!odd) {
          EXPECT_TRUE(dots.IsDot(x, y, level));
        }
      }
    }
  }
  // Ink grows with the level over a patch of cells.
  int previous = -1;
  for (int level = 0; level <= 255; level += 15) {
    int ink = 0;
    for (int y = 0; y < 56; ++y) {
      for (int x = 0; x < 56; ++x) ink += dots.IsDot(x, y, level);
    }
    EXPECT_GE(ink, previous) << level;
    previous = ink;
  }
}

TEST(Dither, Modes) {
  CDither dither;
  dither.SetMode(1);
  EXPECT_FALSE(dither.IsDot(3, 3, 127));
  EXPECT_TRUE(dither.IsDot(3, 3, 128));
  dither.SetMode(2);
  int inked = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool dot = dither.IsDot(x, y, 1);
      EXPECT_EQ(dot, x % 4 == 0 && y % 4 == 0);
      inked += dot;
      EXPECT_TRUE(dither.IsDot(x, y, 241));
      EXPECT_FALSE(dither.IsDot(x, y, 0));
    }
  }
  EXPECT_EQ(inked, 4);  // one pixel in 16
  dither.SetMode(3);
  EXPECT_TRUE(dither.IsDot(3, 0, 64));
  EXPECT_FALSE(dither.IsDot(0, 1, 64));
}

TEST(Noise, TilesThePlaneAndIsZeroBeforeTheFirstFill) {
  EXPECT_EQ(GetNoise(5, 5), 0);
  InitNoiseImage();
  EXPECT_EQ(GetNoise(-1, -1), GetNoise(511, 511));
  EXPECT_EQ(GetNoise(512, 0), GetNoise(0, 0));
  int distinct = 0;
  for (int i = 1; i < 64; ++i) distinct += GetNoise(i, 3) != GetNoise(0, 3);
  EXPECT_GT(distinct, 40);
}

TEST(Disc, RadiusLimitsAndSmallDiscs) {
  CImage1 image(20, 20);
  image.Fill(0);
  TDabParam8 param;
  param.value = 1;
  DrawDisc1(image, 10, 10, 0, param);
  DrawDisc1(image, 10, 10, 2001, param);
  EXPECT_EQ(InkCount(image), 0);
  DrawDisc1(image, 10, 10, 2.5, param);
  EXPECT_EQ(image.GetPixel(10, 10), 1);
  EXPECT_EQ(image.GetPixel(10, 14), 0);
  EXPECT_GT(InkCount(image), 12);
  EXPECT_LT(InkCount(image), 30);
}

}  // namespace
}  // namespace zenk
