/*
 * Feeds pointer positions and values to three track bars and checks the value stored and the
 * pixels drawn. On an enabled bar a press inside the rectangle starts a drag, MouseMove then sets
 * the value even from outside, and MouseUp ends it. The multi bar keeps ordered handles apart, the
 * single bar maps position to value along a curve, and the step bar counts cells.
 */
#include <gtest/gtest.h>

#include "ui/panels/widgets/multi_track_bar.h"
#include "ui/panels/widgets/single_track_bar.h"
#include "ui/panels/widgets/step_track_bar.h"

namespace zenk {
namespace {

// A 0..255 bar on 256 pixels, so that a pointer offset is a value.
void LevelsBar(CMultiTrackBar& bar, std::initializer_list<double> values) {
  bar.SetRect(0, 0, 255, 10);
  bar.SetRange(0, 255, 255);
  for (double v : values) bar.AddValue(v);
}

TEST(MultiTrackBar, KeepsHandlesApartByTheGapAndTheLimitsWin) {
  struct TCase {
    const char* name;
    std::initializer_list<double> handles;
    int handle;
    double value;
    double stored;
  };
  // The gap of 1 acts only once a value reaches a neighbour: with the left handle at 0, a 0
  // becomes 1.0 but 0.5 is stored as it is.
  const TCase cases[] = {
      {"onto the left neighbour", {0, 128, 255}, 1, 0, 1.0},
      {"onto the right neighbour", {0, 128, 255}, 1, 255, 254.0},
      {"just above the left one", {0, 128, 255}, 1, 0.5, 0.5},
      {"lower limit side of the gap", {0, 0, 255}, 2, 0, 1.0},
      {"below the lower limit", {0, 128, 255}, 0, -40, 0.0},
      {"above the upper limit", {0, 128, 255}, 2, 400, 255.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMultiTrackBar bar;
    LevelsBar(bar, c.handles);
    bar.SetValue(c.handle, c.value);
    EXPECT_DOUBLE_EQ(bar.GetValue(c.handle), c.stored);
  }
  CMultiTrackBar bar;
  LevelsBar(bar, {0, 255, 255});
  bar.SetValue(1, 255);
  EXPECT_DOUBLE_EQ(bar.GetValue(1), 254.0);
  EXPECT_DOUBLE_EQ(bar.GetValue(7), 0.0);
  bar.SetValue(-1, 3);  // ignored
}

TEST(MultiTrackBar, PressPicksTheNearestHandleLowerOnATieAndDragsIt) {
  CMultiTrackBar bar;
  LevelsBar(bar, {100, 140});
  // Both handles are 20 away from 120, so the lower index wins and jumps to the pointer.
  bar.MouseDown(120, 5);
  EXPECT_EQ(bar.GetActiveHandle(), 0);
  EXPECT_TRUE(bar.IsDragging());
  EXPECT_DOUBLE_EQ(bar.GetValue(0), 120.0);
  bar.MouseMove(300, 50);  // outside the bar, still dragging: kept below the right handle
  EXPECT_DOUBLE_EQ(bar.GetValue(0), 139.0);
  bar.MouseUp();
  bar.MouseMove(10, 5);
  EXPECT_DOUBLE_EQ(bar.GetValue(0), 139.0);
  EXPECT_EQ(bar.GetActiveHandle(), 0);

  bar.MouseDown(10, 20);  // below the rectangle
  EXPECT_FALSE(bar.IsDragging());
  bar.SetEnabled(false);
  bar.MouseDown(10, 5);
  EXPECT_FALSE(bar.IsDragging());
}

TEST(MultiTrackBar, DrawsFillTrianglesOrGrey) {
  CMultiTrackBar one;
  LevelsBar(one, {100});
  one.Draw();
  const CImage32& image = one.GetImage();
  // A single handle fills the bar from the left up to its value; two handles are marked by
  // triangles and the space between stays white.
  EXPECT_EQ(image.GetPixel(100, 5), 0xff3399ffu);
  EXPECT_EQ(image.GetPixel(150, 5), 0xffffffffu);
  EXPECT_EQ(image.GetPixel(0, 0), 0xff606060u);  // outline
  EXPECT_NE(image.GetPixel(50, 5), 0xffffffffu);

  CMultiTrackBar two;
  LevelsBar(two, {50, 200});
  two.Draw();
  EXPECT_EQ(two.GetImage().GetPixel(50, 4), 0xff000000u);
  EXPECT_EQ(two.GetImage().GetPixel(200, 4), 0xff000000u);
  EXPECT_EQ(two.GetImage().GetPixel(120, 4), 0xffffffffu);

  two.SetEnabled(false);
  two.Draw();
  EXPECT_TRUE(two.GetImage().IsUniformColor(0xffc0c0c0u));
}

TEST(SingleTrackBar, FollowsTheCurveAndAppliesTheMinimumOnlyWhenSet) {
  CSingleTrackBar bar;
  bar.SetRect(0, 0, 100, 10);
  for (const auto& [key, value] :
       {std::pair{0.0, 0.0}, {0.5, 25.0}, {0.75, 50.0}, {1.0, 100.0}, {1.5, 500.0}, {2.0, 2000.0}}) {
    bar.AddPoint(key, value);
  }
  bar.SetMinimum(1.0);
  bar.SetValue(0);
  EXPECT_DOUBLE_EQ(bar.GetValue(), 1.0);
  // Offset / width is the curve key: 50 of 100 gives 0.5, thus 25. Keys above 1.0 lie past the
  // right end, where the pointer gets only by dragging out.
  bar.MouseDown(50, 5);
  EXPECT_TRUE(bar.IsDragging());
  EXPECT_NEAR(bar.GetValue(), 25.0, 1e-9);
  bar.MouseMove(100, 5);
  EXPECT_NEAR(bar.GetValue(), 100.0, 1e-9);
  bar.MouseMove(200, 5);
  EXPECT_NEAR(bar.GetValue(), 2000.0, 1e-9);
  bar.MouseMove(500, 5);
  EXPECT_NEAR(bar.GetValue(), 2000.0, 1e-9);
  bar.MouseMove(-30, 5);
  // The minimum of 1.0 held for SetValue but not for a drag, which goes down to 0.
  EXPECT_DOUBLE_EQ(bar.GetValue(), 0.0);
  bar.MouseUp();
  EXPECT_FALSE(bar.IsDragging());
}

TEST(StepTrackBar, CellsOfTenPixelsFromOneToTen) {
  CStepTrackBar bar;
  bar.SetRect(0, 0, 100, 10);
  bar.SetRange(1, 10, 10);
  bar.Draw();
  for (int cell = 0; cell < 10; ++cell) EXPECT_NE(bar.GetImage().GetPixel(cell * 10 + 5, 5), 0xffffffffu);
  // Offset 42 falls in cell 42 / 10 = 4, and with values starting at 1 that is 5; 150 is past the
  // end and gives the last value, 10.
  for (const auto& [offset, value] : {std::pair{0, 1}, {95, 10}, {150, 10}, {42, 5}}) {
    SCOPED_TRACE(offset);
    bar.MouseDown(0, 5);
    bar.MouseMove(offset);
    EXPECT_EQ(bar.GetValue(), value);
    bar.MouseUp();
  }
  bar.SetValue(3);
  bar.Draw();
  EXPECT_NE(bar.GetImage().GetPixel(25, 5), 0xffffffffu);
  EXPECT_EQ(bar.GetImage().GetPixel(35, 5), 0xffffffffu);
  bar.SetEnabled(false);
  bar.MouseDown(50, 5);
  EXPECT_FALSE(bar.IsDragging());
}

}  // namespace
}  // namespace zenk
