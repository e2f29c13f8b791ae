#include "platform/image_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

namespace {

using zenk::CImagePanel;
using zenk::MouseButton;
using zenk::ShiftState;

class ImagePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& on = panel.Handlers();
    on.mouseDown = [this](MouseButton b, ShiftState, int x, int y) { Log("down", b, x, y); };
    on.mouseUp = [this](MouseButton b, ShiftState, int x, int y) { Log("up", b, x, y); };
    on.mouseMove = [this](ShiftState, int x, int y) { Log("move", MouseButton::None, x, y); };
    on.doubleClick = [this] { log.push_back("double"); };
    on.mouseEnter = [this] { log.push_back("enter"); };
    on.mouseLeave = [this] { log.push_back("leave"); };
    panel.resize(64, 48);
    panel.show();
  }
  void Log(const char* what, MouseButton button, int x, int y) {
    log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(button)) + " " +
                  std::to_string(x) + "," + std::to_string(y));
  }
  CImagePanel panel;
  std::vector<std::string> log;
};

TEST_F(ImagePanel, ADoubleClickArrivesAsPressReleaseDoubleClickPressRelease) {
  // What the desktop sends for a double click: press, release, double click, release.
  const QPoint at(10, 12);
  QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, at);
  QMouseEvent dblclick(QEvent::MouseButtonDblClick, at, panel.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
  QApplication::sendEvent(&panel, &dblclick);
  QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, at);
  const std::vector<std::string> expected{"down 1 10,12", "up 1 10,12", "double", "down 1 10,12",
                                          "up 1 10,12"};
  EXPECT_EQ(log, expected);
}

TEST_F(ImagePanel, ButtonsComeByTheirCodesAndMovesComeWithoutAButton) {
  QTest::mouseMove(&panel, QPoint(5, 6));
  QTest::mouseClick(&panel, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
  QTest::mouseClick(&panel, Qt::MiddleButton, Qt::NoModifier, QPoint(9, 9));
  const std::vector<std::string> expected{"enter",    "move 0 5,6", "down 2 7,8",
                                          "up 2 7,8", "down 4 9,9", "up 4 9,9"};
  EXPECT_EQ(log, expected);
}

TEST_F(ImagePanel, EnteringAndLeavingArePassedOn) {
  QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), panel.mapToGlobal(QPointF(3, 3)));
  QApplication::sendEvent(&panel, &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&panel, &leave);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(ImagePanel, ShowsTheImageItIsGivenWithoutACopy) {
  std::vector<quint32> pixels(32 * 16, 0xFF2040C0u);
  const QImage view(reinterpret_cast<const uchar*>(pixels.data()), 32, 16, 32 * 4, QImage::Format_RGB32);
  panel.SetImage(view, QPoint(8, 4));
  pixels[0] = 0xFF00FF00u;  // a change after SetImage shows at the next repaint
  const QImage shown = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(8, 4), 0xFF00FF00u);
  EXPECT_EQ(shown.pixel(20, 10), 0xFF2040C0u);
  EXPECT_EQ(shown.pixel(2, 2), panel.palette().window().color().rgb());
}

}  // namespace
