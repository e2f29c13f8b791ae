// The Filter menu: keys and the repeat entry obey the frame's guards but not the layer kind, the menu
// items follow the kind too, and the repeat entry takes the last filter's caption.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <memory>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "platform/dialog.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

struct TMainWithDocument {
  explicit TMainWithDocument(LayerKind kind) {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    child = main->NewDocument(300, 200, 350, kind, false, 0xFFFFFFFFu, -1);
    main->UpdateCommandStates();
  }
  bool ItemEnabled(std::string_view item) { return FindMenuAction(*main, item)->isEnabled(); }
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TMDIChild* child = nullptr;
};

// Cancels the next modal dialog and counts it.
void CancelNextDialog(int& shown) {
  QTimer::singleShot(0, [&shown] {
    if (auto* dialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget())) {
      ++shown;
      dialog->CloseWith(ModalResult::Cancel);
    }
  });
}

TEST(FilterCommands, AKeyRunsAFilterOnAnyKindWhileItsMenuItemFollowsTheKind) {
  TMainWithDocument app(LayerKind::Bit1);
  ASSERT_NE(app.child, nullptr);
  EXPECT_FALSE(app.ItemEnabled("FilterBlurGaussItem"));
  EXPECT_FALSE(app.ItemEnabled("FilterRetryItem"));
  EXPECT_TRUE(FindMenuAction(*app.main, "ActionFilterBlurGauss")->isEnabled());
  int shown = 0;
  CancelNextDialog(shown);
  app.main->RunCommand("ActionFilterBlurGauss");
  EXPECT_EQ(shown, 1);
  // Cancel still makes it the last filter, and nothing was recorded on the 1-bit layer.
  EXPECT_EQ(app.main->LastFilter(), 10);
  EXPECT_FALSE(app.child->GetUndo().CanUndo());
  EXPECT_EQ(FindMenuAction(*app.main, "FilterRetryItem")->text(),
            FindMenuAction(*app.main, "FilterBlurGaussItem")->text().remove(QStringLiteral("(&G)")));
  CancelNextDialog(shown);
  app.main->RunCommand("ActionFilterRetry");
  EXPECT_EQ(shown, 2);
}

TEST(FilterCommands, ALockedLayerStopsKeysAndTheRepeatEntry) {
  TMainWithDocument app(LayerKind::Bit32);
  ASSERT_NE(app.child, nullptr);
  EXPECT_TRUE(app.ItemEnabled("FilterBlurGaussItem"));
  EXPECT_TRUE(app.ItemEnabled("FilterColorLevelItem"));
  int shown = 0;
  CancelNextDialog(shown);
  app.main->RunCommand("ActionFilterBlurGauss");
  ASSERT_EQ(shown, 1);
  app.child->GetEngine().GetActiveLayer()->SetLocked(true);
  app.main->UpdateCommandStates();
  EXPECT_FALSE(app.ItemEnabled("FilterBlurGaussItem"));
  EXPECT_FALSE(app.ItemEnabled("FilterRetryItem"));
  CancelNextDialog(shown);
  app.main->RunCommand("ActionFilterBlurMotion");
  CancelNextDialog(shown);
  app.main->RunCommand("ActionFilterRetry");
  QApplication::processEvents();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(app.main->LastFilter(), 10);
}

}  // namespace
}  // namespace zenk
