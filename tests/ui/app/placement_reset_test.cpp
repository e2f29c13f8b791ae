// A main window stored on a display that is no longer there offers to come back, with its tool windows;
// a first start places them against one another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

#include <QStatusBar>

#include <filesystem>
#include <memory>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/engine/tool/manga_control.h"
#include "platform/dialog.h"
#include "support/file_dialog_steps.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/modal_answers.h"
#include "ui/app/modal_handlers.h"
#include "ui/brushui/brush_control_win.h"
#include "ui/brushui/brush_win.h"

namespace zenk {
namespace {

TEST(PlacementReset, AMainWindowOffEveryScreenComesBackWhenTheUserAgrees) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.setGeometry(-6000, -6000, 700, 500);
  frelin_test::CModalAnswers answers({QMessageBox::YesRole});
  main.show();
  QApplication::setActiveWindow(&main);
  for (int i = 0; i < 20 && answers.Texts().isEmpty(); ++i) QTest::qWait(20);
  ASSERT_EQ(answers.Texts().size(), 1);
  EXPECT_NE(QGuiApplication::screenAt(main.frameGeometry().center()), nullptr);
}

// On a first start the screen is small for the default places, which make room for one another;
// the brush control still stands right above the brush window, left-aligned with it.
TEST(PlacementReset, AFirstStartPutsTheBrushControlRightAboveTheBrushWindow) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.show();
  QApplication::setActiveWindow(&main);
  TFormBrush* brushes = main.ToolWindows().Find<TFormBrush>();
  TFormBrushControl* control = main.ToolWindows().Find<TFormBrushControl>();
  ASSERT_NE(brushes, nullptr);
  ASSERT_NE(control, nullptr);
  for (int i = 0; i < 20 && !control->IsFrameShown(); ++i) QTest::qWait(20);
  ASSERT_TRUE(control->IsFrameShown());
  const QRect below = brushes->FrameGeometry();
  const QRect own = control->FrameGeometry();
  EXPECT_EQ(own.left(), below.left());
  EXPECT_EQ(own.top() + own.height(), below.top());
}

// A bitmap brush has seven parameter rows: the brush control grows with them, and at its default place
// on a small screen, where it cannot stand above the brush window, it stands beside it, neither window
// hiding the other; with a brush of no rows it goes back above the brush window.
TEST(PlacementReset, TheBrushControlWithEveryRowOfABitmapBrushHidesNoWindowOnASmallScreen) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.show();
  QApplication::setActiveWindow(&main);
  TFormBrush* brushes = main.ToolWindows().Find<TFormBrush>();
  TFormBrushControl* control = main.ToolWindows().Find<TFormBrushControl>();
  ASSERT_NE(brushes, nullptr);
  ASSERT_NE(control, nullptr);
  for (int i = 0; i < 20 && !control->IsFrameShown(); ++i) QTest::qWait(20);
  const QRect above = control->FrameGeometry();
  const QString picture = QString::fromUtf8(FRELIN_PICTURES) + "/png-1bit.png";
  CModalHandlers modals;
  modals.Then([&](QWidget& modal) { frelin_test::ChooseFile(dynamic_cast<QFileDialog&>(modal), picture); });
  modals.Then([](QWidget& modal) { dynamic_cast<CDialog&>(modal).CloseWith(ModalResult::Ok); });
  brushes->BrushAddBtiampItem->trigger();
  QApplication::processEvents();
  ASSERT_EQ(modals.Left(), 0);
  ASSERT_EQ(control->View().ShownParameterCount(*main.GetControl().GetStroke().GetBrushInfo()), 7);
  const QRect grown = control->FrameGeometry();
  EXPECT_GE(grown.height(), above.height() + 7 * CMangaBrushControlView::kRowHeight);
  EXPECT_FALSE(grown.intersects(brushes->FrameGeometry()))
      << grown.y() << "+" << grown.height() << " over the brush window at " << brushes->FrameGeometry().y();
  const QRect screen = main.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(grown)) << "whole on the screen";

  // Back through the list to a brush without rows (the pen).
  const auto rows = [&] {
    return control->View().ShownParameterCount(*main.GetControl().GetStroke().GetBrushInfo());
  };
  for (int i = 0; i < 20 && rows() != 0; ++i) brushes->SelectPreviousBrush();
  QApplication::processEvents();
  ASSERT_EQ(rows(), 0);
  EXPECT_EQ(control->FrameGeometry(), above) << "back above the brush window";
}

// The status bar's hint line stays readable on a first start, in every language: a default place that
// makes room for another window does not move onto it.
TEST(PlacementReset, AFirstStartLeavesTheStatusBarUncovered) {
  for (const int langIndex : {1, 2, 3}) {
    SCOPED_TRACE(langIndex);
    test::TempDir dir;
    CConfigFile config;
    config.SetInt("MainWindow", "LangIndex", langIndex);
    std::filesystem::create_directories(dir.File("settings"));
    config.Save(Utf8ToWide(dir.File("settings/config.xml")));
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    TMainForm main(startup);
    main.show();
    QApplication::setActiveWindow(&main);
    TFormBrushControl* control = main.ToolWindows().Find<TFormBrushControl>();
    ASSERT_NE(control, nullptr);
    for (int i = 0; i < 20 && !control->IsFrameShown(); ++i) QTest::qWait(20);
    const QStatusBar* bar = main.statusBar();
    const QRect hint(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    for (CToolWindow* window : main.ToolWindows().All()) {
      if (!window->IsFrameShown() || !window->IsFloating()) continue;
      EXPECT_FALSE(window->FrameGeometry().intersects(hint))
          << window->Section() << " " << window->FrameGeometry().y() << "+"
          << window->FrameGeometry().height() << " over the status bar at " << hint.y();
    }
  }
}

}  // namespace
}  // namespace zenk
