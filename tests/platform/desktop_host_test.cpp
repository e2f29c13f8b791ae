#include "platform/desktop_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QTest>
#include <QWidget>

#include "core/host/host.h"
#include "core/host/wait_cursor.h"

namespace {

TEST(DesktopHost, TheCoreReachesTheToolkitThroughItsHost) {
  const auto desktop = zenk::InstallDesktopHost();

  zenk::Host().clipboard->SetText(u"ネーム 2");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("ネーム 2"));
  QGuiApplication::clipboard()->setText("page 12");
  EXPECT_EQ(zenk::Host().clipboard->GetText(), u"page 12");

  {
    auto wait = zenk::BeginWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  QWidget window;
  window.show();
  QApplication::setActiveWindow(&window);
  QTest::keyPress(&window, Qt::Key_Space);
  EXPECT_TRUE(zenk::Host().keys->IsKeyDown(zenk::VirtualKey::Space));
  QTest::keyRelease(&window, Qt::Key_Space);
  EXPECT_FALSE(zenk::Host().keys->IsKeyDown(zenk::VirtualKey::Space));

  EXPECT_FALSE(zenk::Host().fonts->FamilyNames().empty());
}

}  // namespace
