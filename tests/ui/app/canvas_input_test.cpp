// The document window's pen, key and view-turn input as the main window runs it: the navigator's and
// the View menu's turns, key releases of held keys, and the pen hovering over the canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "core/base/text_convert.h"
#include "core/edit/input/cursor_table.h"
#include "core/edit/input/input_codes.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"
#include "core/view/view_event.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_cursors.h"
#include "ui/app/canvas_widget.h"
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

}  // namespace
}  // namespace zenk
