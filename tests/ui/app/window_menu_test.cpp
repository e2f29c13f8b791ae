// The Window menu's document list follows the documents' captions as they change.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

// Opens two documents in a shown main window, marks the first as modified and checks that its menu
// action takes over the new caption while the second action keeps its own.
TEST(WindowMenu, DocumentItemsFollowTheirCaptions) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.resize(1000, 700);
  main.show();
  TMDIChild* first = main.NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  TMDIChild* second = main.NewDocument(200, 100, 600, LayerKind::Bit8, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both actions are looked up once, before the caption changes, so the comparisons below read
  // these same objects and expect them to be updated in place.
  auto* item0 = main.findChild<QAction*>(QStringLiteral("MDIChildItem0"));
  auto* item1 = main.findChild<QAction*>(QStringLiteral("MDIChildItem1"));
  ASSERT_NE(item0, nullptr);
  ASSERT_NE(item1, nullptr);

  first->SetModified();
  // Without the mark in the title, an item that never changed would pass the comparisons below
  // too.
  ASSERT_TRUE(first->windowTitle().contains(QStringLiteral(" *")));
  EXPECT_EQ(item0->text(), QStringLiteral("&1 ") + first->windowTitle());
  EXPECT_EQ(item1->text(), QStringLiteral("&2 ") + second->windowTitle());
  EXPECT_FALSE(item1->text().contains(QStringLiteral(" *")));
}

}  // namespace
}  // namespace zenk
