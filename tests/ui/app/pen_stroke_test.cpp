// Strokes as the document window takes them from a pen and a mouse: the pen's pressure and its eraser
// end reach the ink, a stroke becomes one undo step under its caption, and a stroke that the pen or
// the program loses half-way still ends as one step and paints no further.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>

#include <filesystem>
#include <string>

#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/view/manga_view.h"
#include "platform/tablet.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/document_window_fixture.h"
#include "ui/app/main_config.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/tool_options/control_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

constexpr QInputDevice::Capabilities kPenAxes =
    QInputDevice::Capability::Position | QInputDevice::Capability::Pressure |
    QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt;

class PenStroke : public CDocumentWindowTest {
 protected:
  PenStroke() : CDocumentWindowTest(400, 300) {
    main->ToolState().SelectBrush();
    main->GetControl().GetBrush().SetSize(12.0);
  }
  // One sample of the pen, with the pointer message the toolkit makes from it, as a real pen gives them.
  void Pen(const QPointingDevice& device, QEvent::Type type, double x, double y, double pressure,
           int xTilt = 0) {
    const QPointF at = LocalAt(x, y);
    const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent sample(type, &device, at, Canvas().mapToGlobal(at), pressure, xTilt, 0, 0, 0, 0,
                        Qt::NoModifier, Qt::LeftButton, held);
    QApplication::sendEvent(&Canvas(), &sample);
    const QEvent::Type mouse = type == QEvent::TabletPress     ? QEvent::MouseButtonPress
                               : type == QEvent::TabletRelease ? QEvent::MouseButtonRelease
                                                               : QEvent::MouseMove;
    QMouseEvent made(mouse, at, at, Canvas().mapToGlobal(at),
                     mouse == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier,
                     Qt::MouseEventSynthesizedByQt, &device);
    QApplication::sendEvent(&Canvas(), &made);
  }
  // A pen stroke along the row y from x0 to x1, 5 pixels a sample.
  void PenLine(const QPointingDevice& device, double y, double x0, double x1, double pressure,
               int xTilt = 0) {
    Pen(device, QEvent::TabletPress, x0, y, pressure, xTilt);
    for (double x = x0 + 5; x <= x1; x += 5) Pen(device, QEvent::TabletMove, x, y, pressure, xTilt);
    Pen(device, QEvent::TabletRelease, x1, y, 0.0, xTilt);
  }
  void Mouse(QEvent::Type type, double x, double y, Qt::MouseButtons held) {
    SendMouse(type, LocalAt(x, y), Qt::LeftButton, held);
  }
  std::uint32_t Alpha(int x, int y) {
    return child->GetEngine().GetActiveLayer()->GetTile32().GetPixel(x, y) >> 24;
  }
  // The height of the ink across the row y at column x.
  int WidthAt(int x, int y) {
    int width = 0;
    for (int dy = -20; dy <= 20; ++dy) width += Alpha(x, y + dy) > 0 ? 1 : 0;
    return width;
  }
  bool Stroking() { return child->GetEvent().GetBrushEvent()->IsStroking(); }
  CMangaUndo& Undo() { return child->GetUndo(); }

  const QPointingDevice pen{QStringLiteral("pen"),
                            21,
                            QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen,
                            kPenAxes,
                            1,
                            2};
  const QPointingDevice eraser{QStringLiteral("eraser"),
                               22,
                               QInputDevice::DeviceType::Stylus,
                               QPointingDevice::PointerType::Eraser,
                               kPenAxes,
                               1,
                               2};
};

// The pen's pressure sets the width of the line, however it is tilted; turned over, with the eraser
// tool left alone ("TailMode" 0), the pen rubs out what the brush drew. Each stroke is one step "Brush".
TEST_F(PenStroke, ThePensPressureWidensTheLineAndItsEraserEndErases) {
  main->Config().tailMode = 0;
  PenLine(pen, 80, 40, 360, 1.0);
  PenLine(pen, 160, 40, 360, 0.2);
  PenLine(pen, 240, 40, 360, 1.0, 50);
  EXPECT_GE(WidthAt(200, 80), 10);
  EXPECT_LE(WidthAt(200, 160), WidthAt(200, 80) / 2);
  EXPECT_EQ(WidthAt(200, 240), WidthAt(200, 80)) << "tilt leaves the width alone";
  ASSERT_EQ(Undo().GetDepth(), 3);
  ASSERT_NE(Undo().GetUndoTop(), nullptr);
  EXPECT_EQ(Undo().GetUndoTop()->caption, "Brush");

  // Across the three lines, in the middle only.
  Pen(eraser, QEvent::TabletPress, 200, 40, 1.0);
  for (double y = 45; y <= 280; y += 5) Pen(eraser, QEvent::TabletMove, 200, y, 1.0);
  Pen(eraser, QEvent::TabletRelease, 200, 280, 0.0);
  EXPECT_TRUE(main->ToolState().IsBrush());
  EXPECT_EQ(Alpha(200, 80), 0u);
  EXPECT_EQ(Alpha(200, 240), 0u);
  EXPECT_GT(Alpha(100, 80), 0u);
  EXPECT_EQ(Undo().GetDepth(), 4);
  main->RunCommand("ActionEditUndo");
  EXPECT_GT(Alpha(200, 80), 0u) << "the rubbing comes back as one step";
}

// A stroke that is cut off half-way, by the pen leaving the tablet or by the program losing the
// focus, ends there: what it drew is one undo step, and the pointer that comes next, with no button
// held, paints nothing more.
TEST_F(PenStroke, AStrokeLostHalfWayEndsAsOneStepAndPaintsNoFurther) {
  struct TCase {
    const char* how;
    bool byPen;
    QEvent::Type loss;
  };
  const TCase kCases[] = {{"pen leaves the tablet", true, QEvent::TabletLeaveProximity},
                          {"pen stroke, program loses the focus", true, QEvent::ApplicationDeactivate},
                          {"mouse stroke, program loses the focus", false, QEvent::ApplicationDeactivate}};
  double y = 50;
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.how);
    const std::int32_t depth = Undo().GetDepth();
    if (c.byPen) {
      Pen(pen, QEvent::TabletPress, 40, y, 1.0);
      for (double x = 45; x <= 150; x += 5) Pen(pen, QEvent::TabletMove, x, y, 1.0);
    } else {
      Mouse(QEvent::MouseButtonPress, 40, y, Qt::LeftButton);
      for (double x = 45; x <= 150; x += 5) Mouse(QEvent::MouseMove, x, y, Qt::LeftButton);
    }
    ASSERT_TRUE(Stroking());
    QEvent loss(c.loss);
    QApplication::sendEvent(qApp, &loss);
    if (c.loss == QEvent::ApplicationDeactivate) {
      QEvent deactivate(QEvent::WindowDeactivate);
      QApplication::sendEvent(main.get(), &deactivate);
    }
    QApplication::processEvents();
    // The pointer comes back over the page with its button up: the toolkit tells the release there.
    Mouse(QEvent::MouseButtonRelease, 300, y, Qt::NoButton);
    for (double x = 200; x <= 360; x += 10) Mouse(QEvent::MouseMove, x, y, Qt::NoButton);
    EXPECT_FALSE(Stroking());
    EXPECT_EQ(Undo().GetDepth(), depth + 1);
    EXPECT_GT(Alpha(100, static_cast<int>(y)), 0u) << "what was drawn stays";
    EXPECT_EQ(Alpha(250, static_cast<int>(y)), 0u) << "no line to where the pointer came back";
    EXPECT_EQ(Alpha(300, static_cast<int>(y)), 0u);
    y += 80;
  }
}

// Escape pressed during a stroke leaves the stroke alone: it goes on and ends as one step.
TEST_F(PenStroke, EscapeDuringAStrokeKeepsItWhole) {
  Mouse(QEvent::MouseButtonPress, 40, 100, Qt::LeftButton);
  for (double x = 45; x <= 150; x += 5) Mouse(QEvent::MouseMove, x, 100, Qt::LeftButton);
  QTest::keyPress(&Canvas(), Qt::Key_Escape);
  QTest::keyRelease(&Canvas(), Qt::Key_Escape);
  for (double x = 155; x <= 300; x += 5) Mouse(QEvent::MouseMove, x, 100, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, 300, 100, Qt::NoButton);
  EXPECT_GT(Alpha(100, 100), 0u);
  EXPECT_GT(Alpha(250, 100), 0u);
  EXPECT_EQ(Undo().GetDepth(), 1);
}

// Without a pen the status bar says so and the pressure options of the tool window wait: the first
// sample of a pen makes them usable and takes the notice away.
TEST_F(PenStroke, ThePressureOptionsBecomeUsableWithTheFirstPenSample) {
  auto* notice = main->findChild<QLabel*>(QStringLiteral("StatusNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), QStringLiteral("Pen Tablet is not connected (Wintab)"));
  auto* control = main->ToolWindows().Find<TFormControl>();
  ASSERT_NE(control, nullptr);
  auto* pressure = control->findChild<QCheckBox*>(QStringLiteral("CheckBoxBrushPress"));
  ASSERT_NE(pressure, nullptr);
  ASSERT_FALSE(main->Tablet().IsOpen()) << "no pen was seen yet";
  EXPECT_FALSE(pressure->isEnabled());
  const QPointF at = LocalAt(200, 150);
  QTabletEvent hover(QEvent::TabletMove, &pen, at, Canvas().mapToGlobal(at), 0.0, 0, 0, 0, 0, 0,
                     Qt::NoModifier, Qt::NoButton, Qt::NoButton);
  QApplication::sendEvent(&Canvas(), &hover);
  EXPECT_TRUE(pressure->isEnabled());
  EXPECT_EQ(notice->text(), QString());
}

}  // namespace
}  // namespace zenk
