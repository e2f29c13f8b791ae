// The dialog controls that host the track bar and the picker: the pointer reaches the widget, the
// owner hears of the user's changes, and the program's own changes stay quiet.
#include <gtest/gtest.h>

#include <QTest>

#include "ui/panels/widgets/color_picker_panel.h"
#include "ui/panels/widgets/step_track_panel.h"
#include "ui/panels/widgets/track_bar_panel.h"

namespace zenk {
namespace {

TEST(TrackBarPanel, APressMovesTheHandleAndTellsTheOwner) {
  CTrackBarPanel panel;
  panel.resize(256, 14);
  panel.SetSingle(0, 256, 96);
  panel.show();
  int changes = 0;
  panel.OnUserChange([&] { ++changes; });
  panel.SetValue(10);
  EXPECT_EQ(changes, 0);
  QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(200, 7));
  EXPECT_NEAR(panel.Value(), 200.0, 1e-9);
  QTest::mouseMove(&panel, QPoint(300, 7));  // past the end, still dragging: the limit
  EXPECT_NEAR(panel.Value(), 256.0, 1e-9);
  QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(300, 7));
  EXPECT_GE(changes, 1);
  const int before = changes;
  panel.setEnabled(false);
  QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(20, 7));
  EXPECT_NEAR(panel.Value(), 256.0, 1e-9);
  EXPECT_EQ(changes, before);
}

TEST(StepTrackPanel, APressTakesTheCellUnderThePointerAndADragFollowsIt) {
  CStepTrackPanel panel;
  panel.resize(100, 20);
  panel.Bar().SetRange(1, 10, 10);
  panel.show();
  QApplication::processEvents();
  int changes = 0;
  panel.OnUserChange([&] { ++changes; });
  panel.SetValue(5);
  EXPECT_EQ(changes, 0);
  QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(25, 10));  // the third cell
  EXPECT_EQ(panel.Value(), 3);
  QTest::mouseMove(&panel, QPoint(95, 30));  // off the bar's height: only x counts
  EXPECT_EQ(panel.Value(), 10);
  QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(95, 30));
  QTest::mouseMove(&panel, QPoint(5, 10));  // no button held: nothing moves
  EXPECT_EQ(panel.Value(), 10);
  EXPECT_EQ(changes, 2);
}

TEST(ColorPickerPanel, PicksUnderThePointerAndKeepsItsColourWhenResized) {
  CColorPickerPanel panel;
  panel.resize(200, 150);
  panel.show();
  int changes = 0;
  panel.OnUserChange([&] { ++changes; });
  panel.SetColor(0xff00ff00u);
  EXPECT_EQ(changes, 0);
  panel.resize(260, 180);
  QApplication::processEvents();
  EXPECT_EQ(panel.Color(), 0xff00ff00u);
  // The hue bar's top is red; the square's top-right corner then shows it.
  QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(255, 0));
  QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseMove(&panel, QPoint(400, -20));
  QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(400, -20));
  EXPECT_EQ(panel.Color(), 0xffff0000u);
  EXPECT_GE(changes, 2);
}

}  // namespace
}  // namespace zenk
