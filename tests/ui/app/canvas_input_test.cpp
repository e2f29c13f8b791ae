// The document window's pen, key and view-turn input as the main window runs it: the navigator's and
// the View menu's turns, key releases of held keys, the pen hovering over the canvas, and a drag that a
// dialog interrupts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/edit/input/cursor_table.h"
#include "core/edit/input/input_codes.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/undo/manga_undo.h"
#include "core/view/manga_view.h"
#include "core/view/view_event.h"
#include "platform/tablet.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_cursors.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/document_window_fixture.h"
#include "ui/app/main_config.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/navi/navi_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

class CanvasInput : public ::testing::Test {
 protected:
  CanvasInput() {
    fs::create_directories(dir.File("settings"));
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(fs::path(dir.File("settings")).generic_string()) + u"/";
    main = std::make_unique<TMainForm>(startup);
    child = main->NewDocument(400, 300, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  }
  ~CanvasInput() override {
    for (TMDIChild* c : main->Children()) c->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }
  double Degrees() { return child->GetView().GetInfo()->GetRotation() * 180.0 / std::numbers::pi; }
  void TurnTo(double degrees) {
    child->GetView().GetViewEvent()->SetRotation(&child->GetCanvas(), degrees * std::numbers::pi / 180.0,
                                                 true);
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TMDIChild* child = nullptr;
};

// The turn lands on the next multiple of the step ("ViewRotDeg"); in a mirrored view the buttons swap.
TEST_F(CanvasInput, TheViewTurnsToTheNextMultipleOfTheRotationStep) {
  ASSERT_NE(child, nullptr);
  auto* navi = main->ToolWindows().Find<TFormNavi>();
  ASSERT_NE(navi, nullptr);
  struct TCase {
    const char* how;
    std::int32_t step;
    double from;
    bool mirrored;
    double to;
  };
  const TCase kCases[] = {
      {"ActionViewRight", 30, 20, false, 30}, {"ActionViewLeft", 30, 20, false, 0},
      {"ActionViewRight", 15, 20, false, 30}, {"ActionViewLeft", 15, 20, false, 15},
      {"ActionViewRight", 15, 30, false, 45}, {"ActionViewLeft", 15, 30, false, 15},
      {"ActionViewRight", 15, 20, true, 15},  {"ToolButtonRight", 30, 20, false, 30},
      {"ToolButtonLeft", 15, 30, false, 15},  {"ToolButtonLeft", 15, 20, true, 30},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.how << " step " << c.step << " from " << c.from
                                    << (c.mirrored ? " mirrored" : ""));
    main->System().SetViewRotDeg(c.step);
    if (child->GetView().GetInfo()->IsMirroredX() != c.mirrored) main->RunCommand("ActionViewFlip");
    TurnTo(c.from);
    if (std::string(c.how).starts_with("Action")) {
      main->RunCommand(c.how);
    } else {
      auto* button = navi->findChild<QToolButton*>(c.how);
      ASSERT_NE(button, nullptr);
      QTest::mousePress(button, Qt::LeftButton);
      QTest::mouseRelease(button, Qt::LeftButton);
    }
    EXPECT_NEAR(Degrees(), c.to, 1e-9);
  }
}

// On desktops that send a held key's repeats as release and press pairs, a held Space keeps the hand.
TEST_F(CanvasInput, AutoRepeatsOfAHeldKeyNeverReachTheDispatcher) {
  ASSERT_NE(child, nullptr);
  CCanvasWidget& canvas = child->GetCanvas();
  QTest::keyPress(&canvas, Qt::Key_Space);
  ASSERT_EQ(child->GetEvent().GetKeyMode(), KeyMode::Hand);
  for (int i = 0; i < 3; ++i) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&canvas, &release);
    EXPECT_EQ(child->GetEvent().GetKeyMode(), KeyMode::Hand) << "after repeat " << i;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&canvas, &press);
  }
  QTest::keyRelease(&canvas, Qt::Key_Space);
  EXPECT_EQ(child->GetEvent().GetKeyMode(), KeyMode::None);
}

// A pen hovering with its eraser end over the canvas, tip up, switches to the eraser ("TailMode" 1) and
// shows the eraser cursor before it touches; turned back, the tool returns.
TEST_F(CanvasInput, AHoveringEraserEndSwitchesTheToolAndTheCursor) {
  ASSERT_NE(child, nullptr);
  main->show();
  CCanvasWidget& canvas = child->GetCanvas();
  ASSERT_TRUE(canvas.hasTabletTracking()) << "hover samples are asked for";
  main->Config().tailMode = 1;
  main->ToolState().SelectBrush();
  const QPointingDevice eraser(QStringLiteral("eraser"), 7, QInputDevice::DeviceType::Stylus,
                               QPointingDevice::PointerType::Eraser,
                               QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
  const QPointingDevice tip(QStringLiteral("pen"), 8, QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
  auto hover = [&](const QPointingDevice& device) {
    const QPointF at(canvas.width() / 2.0, canvas.height() / 2.0);
    QTabletEvent move(QEvent::TabletMove, &device, at, canvas.mapToGlobal(at), 0.0, 0, 0, 0, 0, 0,
                      Qt::NoModifier, Qt::NoButton, Qt::NoButton);
    QApplication::sendEvent(&canvas, &move);
  };
  hover(eraser);
  EXPECT_TRUE(main->ToolState().IsEraser());
  EXPECT_EQ(canvas.cursor().pixmap().toImage(),
            CanvasCursor(CursorCode::Eraser, canvas.devicePixelRatioF()).pixmap().toImage());
  hover(tip);
  EXPECT_TRUE(main->ToolState().IsBrush());
  EXPECT_EQ(canvas.cursor().pixmap().toImage(),
            CanvasCursor(CursorCode::Brush, canvas.devicePixelRatioF()).pixmap().toImage());
}

// View > Zoom In and Zoom Out step through the zoom table about the view's centre; 100 % goes back.
TEST_F(CanvasInput, TheZoomCommandsStepThroughTheTable) {
  ASSERT_NE(child, nullptr);
  child->SetZoomTo(1.0);
  const std::pair<const char*, double> kSteps[] = {
      {"ActionViewZoomIn", 1.5}, {"ActionViewConst100", 1.0}, {"ActionViewZoomOut", 0.665}};
  for (const auto& [action, zoom] : kSteps) {
    main->RunCommand(action);
    EXPECT_NEAR(child->GetView().GetInfo()->GetZoom(), zoom, 1e-9) << action;
  }
}

// A pen whose samples lie off the pointer: "Use Mouse Coordinate" paints where the pointer's messages say,
// and without it the pen's own samples are the stroke. Every sample of the pen comes with the pointer
// message the toolkit makes from it, as a real pen gives them.
TEST_F(CanvasInput, UseMouseCoordinatePaintsWhereThePointerIsInsteadOfThePenSamples) {
  ASSERT_NE(child, nullptr);
  main->show();
  CCanvasWidget& canvas = child->GetCanvas();
  main->ToolState().SelectBrush();
  main->GetControl().GetBrush().SetSize(9.0);
  const QPointingDevice pen(QStringLiteral("pen"), 9, QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
  const auto local = [&](double x, double y) {
    double sx = 0;
    double sy = 0;
    child->GetView().CanvasToScreen(x, y, sx, sy);
    return QPointF(sx, sy) / canvas.devicePixelRatioF();
  };
  const auto send = [&](QEvent::Type tablet, QEvent::Type mouse, double x, double pressure) {
    const QPointF at = local(x, 80);
    const Qt::MouseButtons held = tablet == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent sample(tablet, &pen, at, canvas.mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                        Qt::LeftButton, held);
    QApplication::sendEvent(&canvas, &sample);
    const QPointF pointer = local(x, 200);
    QMouseEvent made(mouse, pointer, pointer, canvas.mapToGlobal(pointer),
                     mouse == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier,
                     Qt::MouseEventSynthesizedByQt, &pen);
    QApplication::sendEvent(&canvas, &made);
  };
  const auto inkAt = [&](int x, int y) {
    return (child->GetEngine().GetActiveLayer()->GetTile32().GetPixel(x, y) >> 24) != 0;
  };
  for (const bool mouseCoordinates : {false, true}) {
    SCOPED_TRACE(mouseCoordinates ? "mouse coordinates" : "pen samples");
    if (main->Config().mouseCoordinates != mouseCoordinates) main->RunCommand("FileTabletMouseItem");
    send(QEvent::TabletPress, QEvent::MouseButtonPress, 100, 0.8);
    for (int x = 110; x <= 300; x += 10) send(QEvent::TabletMove, QEvent::MouseMove, x, 0.8);
    send(QEvent::TabletRelease, QEvent::MouseButtonRelease, 300, 0.0);
    EXPECT_EQ(inkAt(200, 80), !mouseCoordinates);
    EXPECT_EQ(inkAt(200, 200), mouseCoordinates);
    main->RunCommand("ActionEditUndo");
  }
}

// The switch kept in "config.xml" holds from the start, for the menu and for the strokes alike.
TEST_F(CanvasInput, UseMouseCoordinateSavedInTheSettingsHoldsFromTheStart) {
  const std::string folder = dir.File("saved");
  fs::create_directories(folder);
  CConfigFile store;
  ASSERT_TRUE(store.SetBool(kMainSection, "MouseCoordinates", true));
  ASSERT_TRUE(store.Save(Utf8ToWide(folder + "/config.xml")));
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(fs::path(folder).generic_string()) + u"/";
  TMainForm started(startup);
  EXPECT_TRUE(started.Config().mouseCoordinates);
  EXPECT_TRUE(started.GetControl().mouseCoordinates);
}

// The pen menu's mapping, precision and Initialize read the pen again with the settings they leave.
TEST_F(CanvasInput, ThePenMenuReadsThePenAgainWithItsSettings) {
  CTablet& tablet = main->Tablet();
  struct TCase {
    const char* item;
    std::int32_t mode;
    bool highQuality;
  };
  const TCase kCases[] = {{"FileTabletMode1Item", 1, true},
                          {"FileTabletHighItem", 1, false},
                          {"FileTabletMode0Item", 0, false},
                          {"FileTabletHighItem", 0, true}};
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.item);
    main->RunCommand(c.item);
    EXPECT_EQ(tablet.GetMode(), c.mode);
    EXPECT_EQ(tablet.IsHighQuality(), c.highQuality);
  }
  // Initialize forgets a pen that was near: its next sample says again where it is.
  const QPointingDevice pen(QStringLiteral("pen"), 10, QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
  QTabletEvent near(QEvent::TabletMove, &pen, QPointF(5, 5), QPointF(5, 5), 0.0, 0, 0, 0, 0, 0,
                    Qt::NoModifier, Qt::NoButton, Qt::NoButton);
  ASSERT_TRUE(tablet.HandleTabletEvent(near));
  ASSERT_TRUE(tablet.IsInProximity());
  main->RunCommand("FileTabletInitItem");
  EXPECT_FALSE(tablet.IsInProximity());
}

class CanvasGesture : public CDocumentWindowTest {
 protected:
  CanvasGesture() : CDocumentWindowTest(400, 300) {}
  void Drag(QPointF from, QPointF to) {
    SendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
};

// A modal window that opens while a drag is held (a message from a timer) ends the drag: the button was
// let go in the dialog, so the moves after it drag nothing and the release that comes late fills
// nothing. The next drag fills as ever.
TEST_F(CanvasGesture, ADialogThatOpensDuringADragEndsIt) {
  main->RunCommand("ActionToolFillRect");
  const std::int32_t depth = child->GetUndo().GetDepth();
  SendMouse(QEvent::MouseButtonPress, LocalAt(50, 50), Qt::LeftButton, Qt::LeftButton);
  SendMouse(QEvent::MouseMove, LocalAt(100, 100), Qt::NoButton, Qt::LeftButton);
  ASSERT_TRUE(child->IsPointerDown());
  {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("Note"), QMessageBox::Ok,
                    main.get());
    QTimer::singleShot(0, &box, &QDialog::accept);
    box.exec();
  }
  EXPECT_FALSE(child->IsPointerDown());
  SendMouse(QEvent::MouseMove, LocalAt(200, 150), Qt::NoButton, Qt::NoButton);
  SendMouse(QEvent::MouseButtonRelease, LocalAt(200, 150), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(child->GetUndo().GetDepth(), depth) << "nothing filled";

  Drag(LocalAt(50, 50), LocalAt(100, 100));
  EXPECT_EQ(child->GetUndo().GetDepth(), depth + 1) << "the next drag fills";
}

}  // namespace
}  // namespace zenk
