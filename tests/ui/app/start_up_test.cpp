// Start-up: the main window paints first and its tool windows and text dialog follow without being
// asked; whatever needs them earlier, the close of a window never shown among them, makes them then.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QtTest/QTest>

#include <filesystem>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/vector/text_win.h"

namespace zenk {
namespace {

// Navigator, layers, colour, palette, toolbar, snap guide, tool options, undo, objects, brushes, brush
// control and project.
constexpr std::size_t kToolWindows = 12;

TStartup InFolder(const test::TempDir& dir) {
  std::filesystem::create_directories(dir.File("settings"));
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  return startup;
}

TEST(StartUp, AShownMainWindowMakesItsToolWindowsAndTextDialogOnce) {
  test::TempDir dir;
  TMainForm main(InFolder(dir));
  main.show();
  // Looked for by name: asking the main window would make them.
  const auto brushWindow = [&main] { return main.findChild<QWidget*>(QStringLiteral("TFormBrush")); };
  for (int i = 0; i < 250 && brushWindow() == nullptr; ++i) QTest::qWait(20);
  ASSERT_NE(brushWindow(), nullptr);
  EXPECT_NE(main.Forms().Find<TFormObjectText>(), nullptr);
  EXPECT_EQ(main.ToolWindows().All().size(), kToolWindows);
  // Asking again makes no second set: one dock a window.
  EXPECT_EQ(static_cast<std::size_t>(main.findChildren<QDockWidget*>().size()), kToolWindows);
}

TEST(StartUp, AMainWindowNeverShownStillStoresItsBrushListAtItsClose) {
  test::TempDir dir;
  {
    TMainForm main(InFolder(dir));
    main.close();
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.File("settings")) / "brush.xml"));
}

}  // namespace
}  // namespace zenk
