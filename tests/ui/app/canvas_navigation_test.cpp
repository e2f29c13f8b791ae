// Moving about the page with the mouse and the held keys, as a user does it in the document window:
// the hand under Space, the drag zoom under Space+Ctrl, the hand tool's turn under Shift, the quick
// reset of the turn, and what the status bar and the cursor say meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "core/base/text_convert.h"
#include "core/edit/input/cursor_table.h"
#include "core/edit/input/input_codes.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"
#include "core/view/view_event.h"
#include "platform/desktop_host.h"
#include "platform/image_panel.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_cursors.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/document_window_fixture.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

class CanvasNavigation : public CDocumentWindowTest {
 protected:
  CanvasNavigation() : CDocumentWindowTest(800, 600) {}
  CMangaViewVcl& View() { return child->GetView(); }
  double Zoom() { return View().GetInfo()->GetZoom(); }
  double Degrees() { return View().GetInfo()->GetRotation() * 180.0 / std::numbers::pi; }
  // The page point under a point of the canvas widget.
  QPointF PageAt(QPointF local) {
    const QPointF device = local * Canvas().devicePixelRatioF();
    double x = 0;
    double y = 0;
    View().ScreenToCanvas(device.x(), device.y(), x, y);
    return {x, y};
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(type, at, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
              QApplication::keyboardModifiers());
  }
  void Drag(QPointF from, QPointF to, int steps = 4) {
    Mouse(QEvent::MouseButtonPress, from);
    for (int i = 1; i <= steps; ++i) Mouse(QEvent::MouseMove, from + (to - from) * i / steps);
    Mouse(QEvent::MouseButtonRelease, to);
  }
  // As the desktop sends them: a modifier's own press already carries it, its release no longer does.
  void Key(Qt::Key key, bool down) {
    Qt::KeyboardModifier flag = Qt::NoModifier;
    if (key == Qt::Key_Control) flag = Qt::ControlModifier;
    if (key == Qt::Key_Shift) flag = Qt::ShiftModifier;
    if (key == Qt::Key_Alt) flag = Qt::AltModifier;
    modifiers_.setFlag(flag, down);
    if (key == Qt::Key_Muhenkan) {
      QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers_);
      QApplication::sendEvent(&Canvas(), &event);
    } else if (down) {
      QTest::keyPress(&Canvas(), key, modifiers_);
    } else {
      QTest::keyRelease(&Canvas(), key, modifiers_);
    }
  }
  Qt::KeyboardModifiers modifiers_;

  // The keys held are read from the desktop, as the program reads them.
  std::unique_ptr<CDesktopHost> desktop = InstallDesktopHost();
};

// Space held: the page follows the pointer; Space let go mid-drag ends the hand at once, and the rest
// of the drag does not pan. The hand's cursor shows while Space is held.
TEST_F(CanvasNavigation, SpaceHeldPansAndLettingGoMidDragStopsThePan) {
  main->ToolState().SelectBrush();
  const QPointF from(200, 150);
  const QPointF page = PageAt(from);
  Key(Qt::Key_Space, true);
  EXPECT_EQ(CursorImage(), Expected(CursorCode::HandMove));
  Mouse(QEvent::MouseButtonPress, from);
  for (int i = 1; i <= 4; ++i) Mouse(QEvent::MouseMove, from + QPointF(15, 10) * i);
  const QPointF moved = from + QPointF(60, 40);
  EXPECT_NEAR(PageAt(moved).x(), page.x(), 1.0);
  EXPECT_NEAR(PageAt(moved).y(), page.y(), 1.0);
  Key(Qt::Key_Space, false);
  const QPointF before = PageAt(QPointF(100, 100));
  Mouse(QEvent::MouseMove, moved + QPointF(50, 0));
  Mouse(QEvent::MouseButtonRelease, moved + QPointF(50, 0));
  EXPECT_NEAR(PageAt(QPointF(100, 100)).x(), before.x(), 1e-6) << "no pan after Space went up";
  EXPECT_EQ(child->GetEvent().GetKeyMode(), KeyMode::None);
}

// Space+Ctrl: a click zooms in one level keeping the clicked page point; a drag steps after 60 view
// pixels, then every 30, and does not zoom again at the release. Space+Ctrl+Alt zooms out.
TEST_F(CanvasNavigation, SpaceCtrlClicksAndDragsZoomAtThePointer) {
  main->ToolState().SelectBrush();
  main->System().SetDragZoomType(0);
  main->System().SetDragZoomDir(0);
  const QPointF at(300, 200);
  const QPointF page = PageAt(at);
  Key(Qt::Key_Space, true);
  Key(Qt::Key_Control, true);
  EXPECT_EQ(CursorImage(), Expected(CursorCode::ZoomIn));
  auto* hint = main->findChild<QLabel*>(QStringLiteral("StatusHint"));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), QStringLiteral("Click to ZoomIn, Upper/Lower drag to ZoomIn/Out"));
  Mouse(QEvent::MouseButtonPress, at);
  Mouse(QEvent::MouseButtonRelease, at);
  EXPECT_NEAR(Zoom(), 1.5, 1e-9);
  EXPECT_NEAR(PageAt(at).x(), page.x(), 1.0);
  EXPECT_NEAR(PageAt(at).y(), page.y(), 1.0);

  child->SetZoomTo(1.0);
  Mouse(QEvent::MouseButtonPress, at);
  Mouse(QEvent::MouseMove, at + QPointF(0, 59));
  EXPECT_NEAR(Zoom(), 1.0, 1e-9) << "59 pixels are not yet a step";
  Mouse(QEvent::MouseMove, at + QPointF(0, 61));
  EXPECT_NEAR(Zoom(), 1.5, 1e-9);
  Mouse(QEvent::MouseMove, at + QPointF(0, 92));
  EXPECT_NEAR(Zoom(), 2.0, 1e-9) << "the next step needs 30";
  Mouse(QEvent::MouseButtonRelease, at + QPointF(0, 92));
  EXPECT_NEAR(Zoom(), 2.0, 1e-9) << "a drag that stepped does not zoom at the release";

  // Continuous: after 15 pixels the zoom follows every pixel, by 0.8 % a pixel, about the press.
  main->System().SetDragZoomType(1);
  child->SetZoomTo(1.0);
  const QPointF pressed = PageAt(at);
  Mouse(QEvent::MouseButtonPress, at);
  Mouse(QEvent::MouseMove, at + QPointF(0, 15));
  EXPECT_NEAR(Zoom(), 1.0, 1e-9);
  Mouse(QEvent::MouseMove, at + QPointF(0, 16));
  EXPECT_NEAR(Zoom(), 1.128, 1e-9);
  Mouse(QEvent::MouseMove, at + QPointF(0, 18));
  EXPECT_NEAR(Zoom(), 1.128 * 1.016, 1e-9);
  EXPECT_NEAR(PageAt(at).x(), pressed.x(), 1.0);
  EXPECT_NEAR(PageAt(at).y(), pressed.y(), 1.0);
  Mouse(QEvent::MouseButtonRelease, at + QPointF(0, 18));
  main->System().SetDragZoomType(0);
  child->SetZoomTo(2.0);

  Key(Qt::Key_Alt, true);
  EXPECT_EQ(CursorImage(), Expected(CursorCode::ZoomOut));
  EXPECT_EQ(hint->text(), QStringLiteral("Click to ZoomOut, Upper/Lower drag to ZoomIn/Out"));
  Mouse(QEvent::MouseButtonPress, at);
  Mouse(QEvent::MouseButtonRelease, at);
  EXPECT_NEAR(Zoom(), 1.5, 1e-9);
  Key(Qt::Key_Alt, false);
  Key(Qt::Key_Control, false);
  Key(Qt::Key_Space, false);
  EXPECT_EQ(child->GetEvent().GetKeyMode(), KeyMode::None);
}

// The hand tool turns the view with Shift held, does nothing with Ctrl held, and a Muhenkan tap puts the
// turn back to 0.
TEST_F(CanvasNavigation, TheHandToolTurnsWithShiftAndAMuhenkanTapResetsTheTurn) {
  main->RunCommand("ActionToolHandMove");
  ASSERT_TRUE(main->ToolState().IsHand());
  const QPointF centre(Canvas().width() / 2.0, Canvas().height() / 2.0);
  Key(Qt::Key_Control, true);
  const QPointF before = PageAt(QPointF(50, 50));
  Drag(centre + QPointF(100, 0), centre + QPointF(100, 100));
  EXPECT_NEAR(PageAt(QPointF(50, 50)).x(), before.x(), 1e-6) << "Ctrl: no scroll";
  EXPECT_NEAR(Degrees(), 0.0, 1e-9) << "Ctrl: no turn";
  Key(Qt::Key_Control, false);

  Key(Qt::Key_Shift, true);
  Drag(centre + QPointF(100, 0), centre + QPointF(0, 100), 8);
  Key(Qt::Key_Shift, false);
  EXPECT_GT(std::fabs(Degrees()), 45.0) << Degrees();

  // A press held longer than a tap leaves the turn; a tap puts it back to 0.
  const double turned = Degrees();
  Key(Qt::Key_Muhenkan, true);
  QTest::qWait(250);
  Key(Qt::Key_Muhenkan, false);
  EXPECT_NEAR(Degrees(), turned, 1e-9);
  Key(Qt::Key_Muhenkan, true);
  Key(Qt::Key_Muhenkan, false);
  EXPECT_NEAR(Degrees(), 0.0, 1e-9);
}

// The hand rotation tool: a double click puts the turn back to 0, and a drag right after it does not
// turn the view again.
TEST_F(CanvasNavigation, ADoubleClickWithTheHandRotationToolResetsTheTurn) {
  main->RunCommand("ActionToolHandRot");
  ASSERT_TRUE(main->ToolState().IsHandRotation());
  const QPointF centre(Canvas().width() / 2.0, Canvas().height() / 2.0);
  Drag(centre + QPointF(100, 0), centre + QPointF(0, 100), 8);
  ASSERT_GT(std::fabs(Degrees()), 45.0);
  const QPointF at = centre + QPointF(100, 0);
  Mouse(QEvent::MouseButtonPress, at);
  Mouse(QEvent::MouseButtonRelease, at);
  Mouse(QEvent::MouseButtonDblClick, at);
  Drag(at, centre + QPointF(0, 100), 8);
  EXPECT_NEAR(Degrees(), 0.0, 1e-9);
}

// Shift held with the brush joins the end of the last stroke to the click with a straight line, and the
// cursor says so while the pointer is over the page.
TEST_F(CanvasNavigation, AShiftClickDrawsAStraightLineFromTheLastStroke) {
  main->ToolState().SelectBrush();
  main->GetControl().GetBrush().SetSize(5.0);
  const auto inkAt = [&](int x, int y) {
    return (child->GetEngine().GetActiveLayer()->GetTile32().GetPixel(x, y) >> 24) != 0;
  };
  Drag(LocalAt(40, 40), LocalAt(80, 40));
  ASSERT_TRUE(inkAt(60, 40));
  ASSERT_FALSE(inkAt(80, 90));
  Mouse(QEvent::MouseMove, LocalAt(80, 140));
  Key(Qt::Key_Shift, true);
  EXPECT_EQ(child->GetEvent().GetKeyMode(), KeyMode::StraightLine);
  EXPECT_EQ(CursorImage(), Expected(CursorCode::BrushStraight));
  Mouse(QEvent::MouseButtonPress, LocalAt(80, 140));
  Mouse(QEvent::MouseButtonRelease, LocalAt(80, 140));
  Key(Qt::Key_Shift, false);
  EXPECT_TRUE(inkAt(80, 90)) << "the line from (80, 40) down to the click";
  EXPECT_FALSE(inkAt(60, 90));
  EXPECT_EQ(CursorImage(), Expected(CursorCode::Brush));
}

// The rulers mark where the pointer is, also after a key that redraws the outline of the tool: the
// marker must not jump back to where the pointer was at the last full paint.
TEST_F(CanvasNavigation, TheRulerMarkersStayAtThePointerAcrossKeys) {
  main->System().SetRulerShow(true);
  child->SetZoomTo(1.0);
  main->ToolState().SelectBrush();
  Drag(QPointF(100, 100), QPointF(150, 100));
  const auto marked = [&](int x) {
    const QColor c = Canvas().FrontImage().pixelColor(x, 5);
    return c.red() > c.green() + 40;
  };
  const QPointF at(300, 200);
  Mouse(QEvent::MouseMove, at);
  ASSERT_TRUE(marked(300));
  for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    Key(key, true);
    EXPECT_TRUE(marked(300)) << "pressed";
    EXPECT_FALSE(marked(150)) << "pressed";
    Key(key, false);
    EXPECT_TRUE(marked(300)) << "released";
    EXPECT_FALSE(marked(150)) << "released";
  }
}

// A pen stroke in a turned, mirrored and zoomed view lands on the page where the pen was over it.
TEST_F(CanvasNavigation, APenStrokeInATurnedMirroredViewLandsUnderThePen) {
  main->ToolState().SelectBrush();
  main->GetControl().GetBrush().SetSize(9.0);
  child->SetZoomTo(2.0);
  View().GetViewEvent()->SetRotation(&Canvas(), 30.0 * std::numbers::pi / 180.0, true);
  main->RunCommand("ActionViewFlip");
  ASSERT_TRUE(View().GetInfo()->IsMirroredX());
  const QPointingDevice pen(QStringLiteral("pen"), 11, QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
  const auto send = [&](QEvent::Type tablet, QEvent::Type mouse, QPointF at, double pressure) {
    const Qt::MouseButtons held = tablet == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent sample(tablet, &pen, at, Canvas().mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                        Qt::LeftButton, held);
    QApplication::sendEvent(&Canvas(), &sample);
    QMouseEvent made(mouse, at, at, Canvas().mapToGlobal(at),
                     mouse == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier,
                     Qt::MouseEventSynthesizedByQt, &pen);
    QApplication::sendEvent(&Canvas(), &made);
  };
  const QPointF from(200, 150);
  const QPointF to(320, 150);
  send(QEvent::TabletPress, QEvent::MouseButtonPress, from, 0.9);
  for (int i = 1; i <= 12; ++i) send(QEvent::TabletMove, QEvent::MouseMove, from + (to - from) * i / 12, 0.9);
  send(QEvent::TabletRelease, QEvent::MouseButtonRelease, to, 0.0);
  const QPointF mid = PageAt((from + to) / 2);
  const QPointF off = PageAt((from + to) / 2 + QPointF(0, 40));
  const CMangaLayer* layer = child->GetEngine().GetActiveLayer();
  EXPECT_NE(layer->GetTile32().GetPixel(static_cast<int>(mid.x()), static_cast<int>(mid.y())) >> 24, 0u);
  EXPECT_EQ(layer->GetTile32().GetPixel(static_cast<int>(off.x()), static_cast<int>(off.y())) >> 24, 0u);
}

// The cursor over the page tells the mode of the held keys, with the brush as the tool, and comes back
// to the brush when they go up.
TEST_F(CanvasNavigation, TheCursorFollowsTheHeldKeys) {
  main->ToolState().SelectBrush();
  Mouse(QEvent::MouseMove, QPointF(200, 150));
  struct TCase {
    std::vector<Qt::Key> keys;
    CursorCode cursor;
  };
  const TCase kCases[] = {
      {{Qt::Key_Space}, CursorCode::HandMove},
      {{Qt::Key_Space, Qt::Key_Shift}, CursorCode::HandRotate},
      {{Qt::Key_Space, Qt::Key_Alt}, CursorCode::HandRotate},
      {{Qt::Key_Alt}, CursorCode::Eyedropper},
      {{Qt::Key_Control, Qt::Key_Alt}, CursorCode::Cross},
      {{Qt::Key_A}, CursorCode::LayerActive},
      {{Qt::Key_Z}, CursorCode::BrushStraight},
      {{Qt::Key_Space, Qt::Key_Control, Qt::Key_Shift}, CursorCode::Brush},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.cursor));
    for (const Qt::Key key : c.keys) Key(key, true);
    EXPECT_EQ(CursorImage(), Expected(c.cursor));
    for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) Key(*key, false);
    EXPECT_EQ(CursorImage(), Expected(CursorCode::Brush));
  }
}

// The status bar of the document window follows the pointer; a selection drag shows its range and size.
TEST_F(CanvasNavigation, TheStatusBarReadsThePointerAndTheDraggedShape) {
  const auto shown = [&](const QString& text) {
    for (QLabel* label : child->findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  };
  main->ToolState().SelectBrush();
  Mouse(QEvent::MouseMove, LocalAt(120.4, 45.4));
  EXPECT_TRUE(shown(QStringLiteral("Position ( 120, 45 )")));

  main->RunCommand("ActionToolSelectRect");
  Mouse(QEvent::MouseButtonPress, LocalAt(10.4, 20.4));
  Mouse(QEvent::MouseMove, LocalAt(60.4, 40.4));
  Mouse(QEvent::MouseMove, LocalAt(110.4, 70.4));
  EXPECT_TRUE(shown(QStringLiteral("Range ( 10, 20 ) - ( 110, 70 )  Size ( 100, 50 )")));
  Mouse(QEvent::MouseButtonRelease, LocalAt(110.4, 70.4));

  // The ruler at 600 dpi: 100 pixels are 0.42 cm; straight down is 270 degrees.
  main->RunCommand("ActionToolRuler");
  Mouse(QEvent::MouseButtonPress, LocalAt(10.4, 10.4));
  Mouse(QEvent::MouseMove, LocalAt(10.4, 60.4));
  Mouse(QEvent::MouseMove, LocalAt(10.4, 110.4));
  EXPECT_TRUE(shown(
      QStringLiteral("Distance ( 100 pixel / 0.42 cm )  Angle ( 270 deg ) Range ( 10, 10 ) - ( 10, 110 )")));
  Mouse(QEvent::MouseButtonRelease, LocalAt(10.4, 110.4));

  main->RunCommand("ActionToolSpoit");
  Mouse(QEvent::MouseMove, LocalAt(30.4, 30.4));
  bool colour = false;
  for (QLabel* label : child->findChildren<QLabel*>())
    colour = colour || label->text().startsWith(QStringLiteral("Merged RGB Color ( "));
  EXPECT_TRUE(colour);
}

// A selection dragged with the rectangle tool shows marching ants that crawl with the ant timer, on
// the page and on the layer panel's preview of a layer while it stands on the canvas.
TEST_F(CanvasNavigation, TheAntsCrawlOnThePageAndOverALayerPreview) {
  main->RunCommand("ActionToolSelectRect");
  Drag(LocalAt(100, 100), LocalAt(300, 250));
  // The screen pixels along the selection's top edge, as the window shows them.
  const auto edge = [&] {
    const QPointF from = LocalAt(110, 100) * Canvas().devicePixelRatioF();
    const QPointF to = LocalAt(290, 100) * Canvas().devicePixelRatioF();
    const QImage& front = Canvas().FrontImage();
    std::vector<QRgb> row;
    for (int x = static_cast<int>(from.x()); x < static_cast<int>(to.x()); ++x) {
      row.push_back(front.pixel(x, static_cast<int>(from.y())));
    }
    return row;
  };
  const auto crawls = [&] {
    const std::vector<QRgb> before = edge();
    QTest::qWait(600);
    return edge() != before;
  };
  EXPECT_TRUE(crawls()) << "on the page";

  auto* layers = main->ToolWindows().Find<TFormLayer>();
  ASSERT_NE(layers, nullptr);
  main->System().SetLayerPreview(true);
  // The pointer rests on the layer's name.
  const QPointF name(120, 20);
  QMouseEvent rest(QEvent::MouseMove, name, name, layers->PaintBoxList->mapToGlobal(name), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(layers->PaintBoxList, &rest);
  ASSERT_TRUE(layers->IsPreviewing());
  EXPECT_TRUE(crawls()) << "over the preview";
  EXPECT_TRUE(layers->IsPreviewing()) << "which stays";
}

}  // namespace
}  // namespace zenk
