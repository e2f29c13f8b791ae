/*
 * Checks the tone curve editor at three levels: the control points with the 256-entry table built
 * from them, the mouse calls that edit the active channel, and the Qt panel that turns widget
 * events into those calls. Tests that set points directly must call Rebuild before they read the
 * table; mouse tests read it straight after the calls. A press on the curve takes hold of a point,
 * moves carry it along, and a release ends the drag. Curve coordinates run from 0 to 255 with y
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "core/raster/pixel/image32.h"
#include "ui/panels/widgets/tone_curve.h"
#include "ui/panels/widgets/tone_curve_panel.h"

namespace zenk {
namespace {

bool IsIdentity(const CToneCurveData& data) {
  for (int i = 0; i < 256; ++i) {
    // Compared without a tolerance: a single entry off its index by any fraction makes the curve
    // no identity.
    if (data.GetTable()[i] != i) return false;
  }
  return true;
}

// A press on the diagonal at 128 that takes hold of a new point there.
CToneCurve CurveHoldingMiddle() {
  CToneCurve curve;
  // The last argument picks the action: 1 adds or takes hold of a point, while 2, used further
  // down, removes an inner one.
  curve.MouseDown(128, 128, 1);
  return curve;
}

TEST(ToneCurve, NewEditorHoldsFourIdentities) {
  CToneCurve curve;
  for (int c = 0; c < CToneCurve::kChannels; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(curve.GetChannel(c).GetPoints().size(), 2u);
    EXPECT_TRUE(IsIdentity(curve.GetChannel(c)));
  }
  CImage32 image(256, 256);
  curve.Draw(image);
  // The active curve is opaque black; the other three, drawn over it, tint it only faintly.
  const std::uint32_t diagonal = image.GetPixel(64, 255 - 64);
  for (int shift : {0, 8, 16}) EXPECT_LE((diagonal >> shift) & 0xffu, 40u);
  // Image row 10 is curve level 245, far from the diagonal at x 64, so the pixel keeps the white
  // ground.
  EXPECT_EQ(image.GetPixel(64, 10), 0xffffffffu);
  EXPECT_NE(image.GetPixel(128, 10), 0xffffffffu);  // the grid line
}

TEST(ToneCurve, DraggingTheMiddleUpLiftsTheTableSmoothly) {
  CToneCurve curve = CurveHoldingMiddle();
  ASSERT_TRUE(curve.IsDragging());
  // The new point goes between the two ends, which makes it index 1 of 3.
  EXPECT_EQ(curve.GetDragPoint(), 1);
  ASSERT_EQ(curve.GetActiveData().GetPoints().size(), 3u);
  curve.MouseMove(128, 200);
  curve.MouseUp();
  const auto& table = curve.GetActiveData().GetTable();
  EXPECT_NEAR(table[128], 200.0, 0.5);
  EXPECT_EQ(table[0], 0.0);
  EXPECT_EQ(table[255], 255.0);
  // The average slope is 200/128 = 1.56 left of the point and 55/127 = 0.43 right of it, so a step
  // of 4 would be a jump and a negative one an overshoot.
  for (int i = 1; i < 256; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(table[i], table[i - 1]);
    EXPECT_LT(table[i] - table[i - 1], 4.0);
    EXPECT_LE(table[i], 255.0);
  }
  EXPECT_GT(table[64], 64.0);
  EXPECT_GT(table[192], 192.0);
}

TEST(ToneCurve, DraggedOutOfTheSquareAnInnerPointGoes) {
  CToneCurve curve = CurveHoldingMiddle();
  curve.MouseMove(128, 200);
  // x 300 lies past 255: the point is dropped during the move itself, and the drag ends without a
  // MouseUp.
  curve.MouseMove(300, 200);
  EXPECT_FALSE(curve.IsDragging());
  EXPECT_EQ(curve.GetActiveData().GetPoints().size(), 2u);
  EXPECT_TRUE(IsIdentity(curve.GetActiveData()));
}

TEST(ToneCurve, EndsStayInTheSquareAndAreNeverRemoved) {
  CToneCurve curve;
  curve.MouseDown(255, 255, 1);
  curve.MouseMove(300, 300);
  curve.MouseUp();
  ASSERT_EQ(curve.GetActiveData().GetPoints().size(), 2u);
  EXPECT_EQ(curve.GetActiveData().GetPoints().back().x, 255.0);
  EXPECT_EQ(curve.GetActiveData().GetPoints().back().y, 255.0);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{255, 255}}) {
    curve.MouseDown(x, y, 2);
    curve.MouseUp();
  }
  EXPECT_EQ(curve.GetActiveData().GetPoints().size(), 2u);

  CToneCurve inner = CurveHoldingMiddle();
  inner.MouseUp();
  inner.MouseDown(128, 128, 2);
  EXPECT_FALSE(inner.IsDragging());
  EXPECT_EQ(inner.GetActiveData().GetPoints().size(), 2u);
}

TEST(ToneCurve, TwoOtherPointsGiveAStraightLine) {
  CToneCurveData data;
  // The line starts at level 64 and climbs 128 over 255 entries; entry 51 is 64 + 25.6 = 89.6.
  data.Points() = {{0, 64}, {255, 192}};
  data.Rebuild();
  for (int i : {0, 51, 128, 200, 255}) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(data.GetTable()[i], 64.0 + i * 128.0 / 255.0, 0.5);
  }
}

TEST(ToneCurve, EntriesOutsideTheEndsTakeTheEndLevels) {
  CToneCurveData data;
  data.Points() = {{40, 30}, {200, 220}};
  data.Rebuild();
  EXPECT_EQ(data.GetTable()[0], 30.0);
  EXPECT_EQ(data.GetTable()[39], 30.0);
  EXPECT_EQ(data.GetTable()[200], 220.0);
  EXPECT_EQ(data.GetTable()[255], 220.0);
}

TEST(ToneCurve, APointStaysBetweenItsNeighbours) {
  struct TCase {
    int toX;
    double expectX;
  };
  // The neighbours sit at x 0 and 200. A move to 230 stops at 199, one short of the right one,
  // while a move to 0 reaches 0.
  for (const auto& [toX, expectX] : {TCase{50, 50}, TCase{0, 0}, TCase{230, 199}}) {
    SCOPED_TRACE(toX);
    CToneCurve curve;
    curve.Channel(0).Points() = {{0, 0}, {100, 100}, {200, 200}, {255, 255}};
    curve.Channel(0).Rebuild();
    curve.MouseDown(100, 100, 1);
    ASSERT_EQ(curve.GetDragPoint(), 1);
    curve.MouseMove(toX, 120);
    EXPECT_EQ(curve.GetActiveData().GetPoints()[1].x, expectX);
    EXPECT_EQ(curve.GetActiveData().GetPoints()[1].y, 120.0);
  }
}

TEST(ToneCurve, PressesAwayFromTheCurveChangeNothing) {
  CToneCurve curve;
  curve.MouseDown(20, 200, 1);
  EXPECT_TRUE(curve.IsPressed());
  EXPECT_FALSE(curve.IsDragging());
  EXPECT_EQ(curve.GetActiveData().GetPoints().size(), 2u);
  // (30, 30) is on the curve, yet a press that caught nothing does not pick up a point on a later
  // move.
  curve.MouseMove(30, 30);
  EXPECT_TRUE(IsIdentity(curve.GetActiveData()));
}

TEST(ToneCurve, ChannelsAreIndependent) {
  CToneCurve curve;
  curve.SetActiveChannel(2);
  curve.MouseDown(128, 128, 1);
  curve.MouseMove(128, 60);
  curve.MouseUp();
  EXPECT_TRUE(IsIdentity(curve.GetChannel(0)));
  EXPECT_NEAR(curve.GetChannel(2).GetTable()[128], 60.0, 0.5);
  curve.Channel(1).Assign(curve.GetChannel(2));
  EXPECT_EQ(curve.GetChannel(1).GetTable(), curve.GetChannel(2).GetTable());
  // Channel 2 is still the active one here, so the reset has to bring back channel 0 as well as
  // the identities.
  curve.ResetAll();
  EXPECT_EQ(curve.GetActiveChannel(), 0);
  EXPECT_TRUE(IsIdentity(curve.GetChannel(2)));
}

// The dialog's control: its surface has y down, the curve y up.
TEST(ToneCurvePanel, ADragOnTheSurfaceEditsTheCurveInCurveSpace) {
  CToneCurvePanel panel;
  int changes = 0;
  panel.OnUserChange([&changes] { ++changes; });
  // Surface row 127 is curve level 255 - 127 = 128, and row 55 is level 200.
  QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(128, 127));
  QMouseEvent move(QEvent::MouseMove, QPointF(128, 55), QPointF(panel.mapToGlobal(QPoint(128, 55))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&panel, &move);
  QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(128, 55));
  EXPECT_GE(changes, 2);
  EXPECT_NEAR(panel.Curve().GetActiveData().GetTable()[128], 200.0, 0.5);
  EXPECT_FALSE(panel.Curve().IsDragging());
  // A right press on the new point takes it out again.
  QTest::mousePress(&panel, Qt::RightButton, Qt::NoModifier, QPoint(128, 55));
  EXPECT_TRUE(IsIdentity(panel.Curve().GetActiveData()));
}

}  // namespace
}  // namespace zenk
