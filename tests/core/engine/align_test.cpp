/*
 * Checks rounding to a step, snapping points to a ruler or grid, and carrying guides from one
 * CMangaAlign to another through a CSnapData record.
 */
#include "core/engine/manga_align.h"

#include <gtest/gtest.h>

#include "core/engine/manga_system.h"

namespace zenk {
namespace {

TEST(SnapGuides, RoundToStep) {
  // A half step rounds down (15 by 10 gives 10), the chosen multiple is then rounded to a whole
  // number (3 x 2.5 = 7.5 gives 8), and a step of 0 leaves the value as it is.
  const double cases[][3] = {{14, 10, 10}, {15, 10, 10}, {16, 10, 20}, {7.3, 2.5, 8}, {5, 0, 5}};
  for (const auto& c : cases) EXPECT_EQ(RoundToStep(c[0], c[1]), c[2]) << c[0] << " by " << c[1];
}

TEST(SnapGuides, SnapPointByRulerAndHiddenGrid) {
  CMangaAlign align;
  TMangaGridSetting grid;
  double x = 0, y = 0;
  align.SetShapeSnap(2);
  align.SnapPoint(grid, 600, 300, 10, x, y);
  EXPECT_EQ(x, 236);
  align.SetShapeSnap(1);
  grid.SetVisible(false);
  // With the grid hidden, points still round to whole pixels.
  align.SnapPoint(grid, 600, 12.6, 7.4, x, y);
  EXPECT_EQ(x, 13);
  EXPECT_EQ(y, 7);
  grid.SetVisible(true);
  grid.SetPixelPitch(10, 10);
  align.SnapPoint(grid, 600, 16, 14, x, y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);
}

TEST(SnapGuides, SavingAndRestoringGuides) {
  CMangaAlign align;
  CSnapData record;
  align.SetMode(2);  // crisscross is not saved
  align.CopyToSnapData(record);
  EXPECT_EQ(record.type, 0);
  align.SetMode(6);
  align.curvePoints = {{0, 0}, {5, 10}, {10, 2}};
  align.CopyToSnapData(record);
  EXPECT_EQ(record.type, 3);
  CMangaAlign other;
  other.incomplete = 1;
  other.CopyFromSnapData(record);
  EXPECT_EQ(other.GetMode(), 6);
  EXPECT_EQ(other.incomplete, 0);
  ASSERT_EQ(other.curveBase.size(), 3u);
  other.FlipCurveY();
  // The flip mirrors inside the curve's own span, 0..10, so y becomes 10 - y and 2 turns into 8.
  const double ys[] = {10, 0, 8};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(other.curvePoints[i].y, ys[i]);
    EXPECT_EQ(other.curveBase[i].y, ys[i]);
  }
}

}  // namespace
}  // namespace zenk
