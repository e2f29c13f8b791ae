// A main window stored on a display that is no longer there offers to come back, with its tool windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

#include <memory>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/modal_answers.h"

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

}  // namespace
}  // namespace zenk
