/*
 * Checks how a tool window finds its place and visibility from the settings, and how it answers
 * closing, docking, the pointer and keys. CLayerLike is a minimal window that counts the calls to
 * its overrides, so a test can tell whether the default placement was used. The tests build the
 * window on a test host, call LoadSettings and then compare frame geometry and flags; some write
 * back with SaveSettings and read the keys again.
 */
#include "platform/tool_window.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "core/base/config_file.h"
#include "support/tool_window_host.h"

namespace zenk {
namespace {

// A sizeable tool window placed as the layer panel is: against the main window's right edge, low.
class CLayerLike final : public CToolWindow {
 public:
  explicit CLayerLike(CTestToolHost& host)
      : CToolWindow(host, "TFormLayer", "LayerWindow", ToolFrame::Sizeable) {
    setMinimumSize(100, 100);
  }
  using CToolWindow::CheckPointerLeave;
  using CToolWindow::PointerInList;
  // The left edge lies 232 pixels before the main window's right edge and the window is 230 wide,
  // which leaves a gap of 2. The host may push the top lower through MinToolWindowTop.
  void SetDefaultPlacement() override {
    ++defaultPlacements;
    const QRect main = Host().MainWindow().frameGeometry();
    PlaceDefault(QPoint(main.left() + main.width() - 232, Host().MinToolWindowTop(main.top() + 300)),
                 QSize(230, 280));
  }
  int defaultPlacements = 0;
  int leftList = 0;
  // Covers x 0 to 119 and y 20 to 79; the pointer test picks its two points by these bounds.
  QRect list{0, 20, 120, 60};

 protected:
  QRect ListArea() const override { return list; }
  void PointerLeftList() override { ++leftList; }
};

class ToolWindowPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    host.main.setGeometry(40, 30, 700, 500);
    host.main.show();
  }
  // Each test makes its window as a local object, so the window is gone before the host it refers
  // to is destroyed.
  CTestToolHost host;
  CConfigFile config;
};

TEST_F(ToolWindowPlacement, FreshSettingsPlaceTheWindowByDefaultAndShowIt) {
  CLayerLike window(host);
  window.LoadSettings(config);
  EXPECT_EQ(window.defaultPlacements, 1);
  EXPECT_TRUE(window.IsFrameShown());
  EXPECT_TRUE(window.RememberedVisible());
  EXPECT_TRUE(window.IsFloating());
  const QRect main = host.main.frameGeometry();
  EXPECT_EQ(window.FrameGeometry().topLeft(), QPoint(main.left() + main.width() - 232, main.top() + 300));
}

// Left decides whether a stored place exists. Without it even the stored Visible = false has no
// effect, and the width is the default 230 rather than 400.
TEST_F(ToolWindowPlacement, WithoutLeftTheOtherFrameKeysAreIgnored) {
  config.SetInt("LayerWindow", "Top", 5);
  config.SetInt("LayerWindow", "Width", 400);
  config.SetBool("LayerWindow", "Visible", false);
  CLayerLike window(host);
  window.LoadSettings(config);
  EXPECT_EQ(window.defaultPlacements, 1);
  EXPECT_TRUE(window.IsFrameShown());
  EXPECT_NE(window.FrameGeometry().top(), 5);
  EXPECT_EQ(window.FrameGeometry().width(), 230);
}

TEST_F(ToolWindowPlacement, LeftWithoutVisibleShowsTheWindowWhereItWasStored) {
  config.SetInt("LayerWindow", "Left", 60);
  config.SetInt("LayerWindow", "Top", 70);
  config.SetInt("LayerWindow", "Width", 250);
  config.SetInt("LayerWindow", "Height", 300);
  CLayerLike window(host);
  window.LoadSettings(config);
  EXPECT_EQ(window.defaultPlacements, 0);
  EXPECT_TRUE(window.IsFrameShown());
  EXPECT_TRUE(window.RememberedVisible());
  EXPECT_EQ(window.FrameGeometry(), QRect(60, 70, 250, 300));
}

TEST_F(ToolWindowPlacement, AStoredFalseVisibleKeepsTheWindowHidden) {
  config.SetInt("LayerWindow", "Left", 60);
  config.SetBool("LayerWindow", "Visible", false);
  CLayerLike window(host);
  window.LoadSettings(config);
  EXPECT_FALSE(window.IsFrameShown());
  EXPECT_FALSE(window.RememberedVisible());
}

TEST_F(ToolWindowPlacement, TheCloseBoxStoresHiddenAndTheMenuToggleStoresShown) {
  CLayerLike window(host);
  window.LoadSettings(config);
  window.Dock().close();
  EXPECT_FALSE(window.IsFrameShown());
  window.SaveSettings(config);
  // Starts as the opposite of the expected value, so the check fails if the read leaves it
  // untouched.
  bool visible = true;
  ASSERT_TRUE(config.GetBool("LayerWindow", "Visible", visible));
  EXPECT_FALSE(visible);

  window.SetShown(true);
  window.SaveSettings(config);
  ASSERT_TRUE(config.GetBool("LayerWindow", "Visible", visible));
  EXPECT_TRUE(visible);
  // Hiding without the user (the Tab key, the main window closing) stores what was remembered.
  window.ShowFrame(false);
  window.SaveSettings(config);
  ASSERT_TRUE(config.GetBool("LayerWindow", "Visible", visible));
  EXPECT_TRUE(visible);
}

TEST_F(ToolWindowPlacement, StoredPlacesComeBackWithoutCreeping) {
  config.SetInt("LayerWindow", "Left", 61);
  config.SetInt("LayerWindow", "Top", 72);
  config.SetInt("LayerWindow", "Width", 243);
  config.SetInt("LayerWindow", "Height", 301);
  // Each run loads what the last one saved. A mix-up of frame and client coordinates by one pixel
  // would add up, turning 61 into 64 after three runs.
  for (int run = 0; run < 3; ++run) {
    CLayerLike window(host);
    window.LoadSettings(config);
    window.SaveSettings(config);
  }
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  config.GetInt("LayerWindow", "Left", left);
  config.GetInt("LayerWindow", "Top", top);
  config.GetInt("LayerWindow", "Width", width);
  config.GetInt("LayerWindow", "Height", height);
  EXPECT_EQ(QRect(left, top, width, height), QRect(61, 72, 243, 301));
}

TEST_F(ToolWindowPlacement, ADefaultPlaceOffTheScreenMovesAndShrinksAsLittleAsNeeded) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The default left becomes screen.right() - 300 + 400 - 232, so a window 230 wide would end 97
  // pixels past the screen, and its top would lie 200 below the bottom, borders aside. Moving
  // alone cures both, so the size must stay as it was.
  host.main.setGeometry(screen.right() - 300, screen.bottom() - 100, 400, 300);
  CLayerLike window(host);
  window.SetDefaultPlacement();
  const QRect frame = window.FrameGeometry();
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
  EXPECT_EQ(frame.right(), screen.right());
  EXPECT_EQ(frame.bottom(), screen.bottom());
  EXPECT_EQ(frame.size(), QSize(230, 280));
}

TEST_F(ToolWindowPlacement, WhereWindowsCannotBePlacedTheyStartDockedAtTheirSide) {
  CToolWindowTestPeer::SetCanPlaceFloating(false);
  {
    // The peer's setting outlives this window, so it is put back after the inner block has
    // destroyed the window. The checks inside are EXPECT, which do not return early and skip that
    // step.
    CLayerLike window(host);
    window.LoadSettings(config);
    EXPECT_FALSE(window.IsFloating());
    EXPECT_EQ(host.main.dockWidgetArea(&window.Dock()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(window.IsFrameShown());
  }
  CToolWindowTestPeer::SetCanPlaceFloating(true);
}

TEST_F(ToolWindowPlacement, TheResetFloatsADockedWindowAgain) {
  CLayerLike window(host);
  window.LoadSettings(config);
  host.main.addDockWidget(Qt::LeftDockWidgetArea, &window.Dock());
  // Loading left the window floating, so it has to be docked explicitly before the reset has
  // anything to undo.
  window.Dock().setFloating(false);
  ASSERT_FALSE(window.IsFloating());
  window.SetDefaultPlacement();
  EXPECT_TRUE(window.IsFloating());
}

TEST_F(ToolWindowPlacement, ThePointerLeavingTheListClearsTheHoverOnce) {
  CLayerLike window(host);
  window.LoadSettings(config);
  QCursor::setPos(window.mapToGlobal(QPoint(10, 30)));
  // Some platforms do not let a program move the pointer; the test then has nothing to measure.
  if (!window.rect().contains(window.mapFromGlobal(QCursor::pos()))) GTEST_SKIP() << "no pointer here";
  window.CheckPointerLeave();
  EXPECT_TRUE(window.PointerInList());
  // y = 90 is below the list but still inside the window, so this tests leaving the list, not the
  // window.
  QCursor::setPos(window.mapToGlobal(QPoint(10, 90)));
  window.CheckPointerLeave();
  // The second check finds the pointer already outside and must not report the leaving again.
  window.CheckPointerLeave();
  EXPECT_EQ(window.leftList, 1);
  EXPECT_FALSE(window.PointerInList());
}

TEST_F(ToolWindowPlacement, ANarrowFixedWindowShowsItsWholeTitleAndAsManyBoxesAsItHas) {
  struct CFixed final : CToolWindow {
    explicit CFixed(CTestToolHost& host)
        : CToolWindow(host, "TFormToolbar", "ToolWindow", ToolFrame::Fixed) {}
    void SetDefaultPlacement() override { PlaceDefault(QPoint(50, 50)); }
  } window(host);
  window.SetClientSize(QSize(50, 300));
  window.setWindowTitle(QStringLiteral("ツール"));
  window.SetDefaultPlacement();
  auto* title = window.Dock().findChild<QLabel*>(QStringLiteral("CaptionTitle"));
  auto* close = window.Dock().findChild<QToolButton*>(QStringLiteral("CaptionClose"));
  ASSERT_TRUE(title && close);
  EXPECT_EQ(title->text(), QStringLiteral("ツール"));
  // The label holds the full text, so its size hint is the untruncated width; with the close box
  // it must fit the 50-pixel window's dock.
  EXPECT_LE(title->sizeHint().width() + close->sizeHint().width(), window.Dock().width());
  EXPECT_FALSE(close->isHidden());
  window.Dock().setFeatures(window.Dock().features() & ~QDockWidget::DockWidgetClosable);
  EXPECT_TRUE(close->isHidden());
}

TEST_F(ToolWindowPlacement, KeysAndTheWheelGoToTheDocumentNotToTheWindow) {
  CLayerLike window(host);
  window.LoadSettings(config);
  QTest::keyPress(&window, Qt::Key_Space);
  QTest::keyRelease(&window, Qt::Key_Space);
  // The pixel delta is empty and the angle delta is -120, one wheel notch down. Comparing whole
  // vectors also catches an event delivered twice.
  QWheelEvent wheel(QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&window, &wheel);
  EXPECT_EQ(host.keysDown, std::vector<VirtualKey>{VirtualKey::Space});
  EXPECT_EQ(host.keysUp, std::vector<VirtualKey>{VirtualKey::Space});
  EXPECT_EQ(host.wheel, std::vector<int>{-120});
}

}  // namespace
}  // namespace zenk
