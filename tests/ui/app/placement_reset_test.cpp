// A main window stored on a display that is no longer there offers to come back, with its tool windows;
// a first start places them against one another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

#include <QStatusBar>

#include <filesystem>
#include <memory>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/modal_answers.h"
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
