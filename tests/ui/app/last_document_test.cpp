// Closing the last document window: the tool windows let go of its document as they do at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

// Opens a document in a shown main window, closes it through the file command and checks that the
// layer panel's blend box and add button go from enabled to disabled. Each stage is polled for up
// to a second, because the panel need not follow in the same call.
TEST(LastDocument, ClosingItEmptiesTheLayerPanel) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.resize(1000, 700);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  // The watch starts once the window is first active.
  QApplication::processEvents();
  TFormLayer* layers = main.ToolWindows().Find<TFormLayer>();
  ASSERT_NE(layers, nullptr);
  auto* blend = layers->findChild<QComboBox*>(QStringLiteral("ComboBoxMode"));
  auto* add = layers->findChild<QToolButton*>(QStringLiteral("SpeedButtonAdd1"));
  ASSERT_NE(blend, nullptr);
  ASSERT_NE(add, nullptr);

  TMDIChild* child = main.NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  // Without this wait the disabled state at the end would prove nothing, as the controls could
  // have been disabled all along.
  ASSERT_TRUE(QTest::qWaitFor([&] { return blend->isEnabled() && add->isEnabled(); }, 1000));

  main.RunCommand("ActionFileClose");
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.GetActiveChild() == nullptr; }, 1000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !blend->isEnabled() && !add->isEnabled(); }, 1000))
      << "the panel still shows the closed document's layer";
  // The list of blend modes is emptied too, not just greyed.
  EXPECT_EQ(blend->count(), 0);
}

}  // namespace
}  // namespace zenk
