// The main window's view of its document windows: the Window menu's list, and the tool windows once
// the last document closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

// Drives a real main window through opening, modifying and closing documents and checks what its
// panel and menu show as a result. Each test gets its own window on a temporary settings folder
// and opens its 300 x 200 documents itself. The folder is declared before the window, so it is
// destroyed after it. Panel updates are awaited with the event loop running, while menu texts are
// compared at once.
class DocumentWindows : public ::testing::Test {
 protected:
  DocumentWindows() {
    startup_.settingsFolder = Utf8ToWide(dir_.File("settings")) + u"/";
    main_ = std::make_unique<TMainForm>(startup_);
    main_->resize(1000, 700);
    main_->show();
  }

  TMDIChild* NewDocument(LayerKind kind) {
    return main_->NewDocument(300, 200, 600, kind, false, 0xFFFFFFFFu, -1);
  }

  test::TempDir dir_;
  TStartup startup_;
  std::unique_ptr<TMainForm> main_;
};

TEST_F(DocumentWindows, ClosingTheLastEmptiesTheLayerPanel) {
  main_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
  // The watch starts once the window is first active.
  QApplication::processEvents();
  TFormLayer* layers = main_->ToolWindows().Find<TFormLayer>();
  ASSERT_NE(layers, nullptr);
  auto* blend = layers->findChild<QComboBox*>(QStringLiteral("ComboBoxMode"));
  auto* add = layers->findChild<QToolButton*>(QStringLiteral("SpeedButtonAdd1"));
  ASSERT_NE(blend, nullptr);
  ASSERT_NE(add, nullptr);

  ASSERT_NE(NewDocument(LayerKind::Bit32), nullptr);
  // Both controls must first be seen enabled, or finding them disabled after the close would prove
  // nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return blend->isEnabled() && add->isEnabled(); }, 1000));

  main_->RunCommand("ActionFileClose");
  ASSERT_TRUE(QTest::qWaitFor([&] { return main_->GetActiveChild() == nullptr; }, 1000));
  // Waited for apart from the active document going away, so a failure tells which of the two did
  // not happen.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !blend->isEnabled() && !add->isEnabled(); }, 1000))
      << "the panel still shows the closed document's layer";
  EXPECT_EQ(blend->count(), 0);
}

TEST_F(DocumentWindows, TheWindowMenuItemsFollowTheirCaptions) {
  TMDIChild* first = NewDocument(LayerKind::Bit32);
  TMDIChild* second = NewDocument(LayerKind::Bit8);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  auto* item0 = main_->findChild<QAction*>(QStringLiteral("MDIChildItem0"));
  auto* item1 = main_->findChild<QAction*>(QStringLiteral("MDIChildItem1"));
  ASSERT_NE(item0, nullptr);
  ASSERT_NE(item1, nullptr);

  // Only the first document is modified, so the star must reach item 0 and stay off item 1.
  first->SetModified();
  ASSERT_TRUE(first->windowTitle().contains(QStringLiteral(" *")));
  EXPECT_EQ(item0->text(), QStringLiteral("&1 ") + first->windowTitle());
  EXPECT_EQ(item1->text(), QStringLiteral("&2 ") + second->windowTitle());
  EXPECT_FALSE(item1->text().contains(QStringLiteral(" *")));
}

}  // namespace
}  // namespace zenk
