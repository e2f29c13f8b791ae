// The Filter menu: keys and the repeat entry obey the frame's guards but not the layer kind, the menu
// items follow the kind too, and the repeat entry takes the last filter's caption.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/manga_control.h"
#include "core/lang/ui_language.h"
#include "platform/dialog.h"
#include "platform/image_panel.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"
#include "ui/filters/filter_level_win.h"
#include "ui/vector/object_win.h"

namespace zenk {
namespace {

// Runs filter commands by action name on a document of a chosen layer kind and size, and checks
// which dialogs open, what the undo stack holds and which filter the repeat entry remembers. Menu
// items and actions are looked up separately, because an item can be disabled while its action
// still runs. Dialogs block the command that opens them, so a test queues a zero timer first,
// which closes the dialog from inside its event loop. The main window stays hidden unless a test
// shows it.
struct TMainWithDocument {
  explicit TMainWithDocument(LayerKind kind, std::int32_t width = 300, std::int32_t height = 200,
                             std::int32_t langIndex = 0) {
    // The language has to be in the settings file before the main window is built on that folder,
    // and the folder has to exist before the file is saved.
    if (langIndex != 0) {
      CConfigFile config;
      config.SetInt("MainWindow", "LangIndex", langIndex);
      std::filesystem::create_directories(dir.File("settings"));
      config.Save(Utf8ToWide(dir.File("settings/config.xml")));
    }
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    child = main->NewDocument(width, height, 350, kind, false, 0xFFFFFFFFu, -1);
    // Brings the menu items up to date with the new document at once, so a test can read them
    // without running the event loop.
    main->UpdateCommandStates();
  }
  bool ItemEnabled(std::string_view item) { return FindMenuAction(*main, item)->isEnabled(); }
  // Outlives the main window, which is declared after it and so destroyed first.
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TMDIChild* child = nullptr;
};

// Cancels the next modal dialog and counts it.
void CancelNextDialog(int& shown) {
  // Call this right before the command. One call serves one dialog, and the counter must live
  // until the timer has fired. If no dialog is open by then, the count stays as it was, which is
  // how a test sees that a command was stopped.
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
  // The action behind the key stays enabled on the 1-bit layer although the menu item for the same
  // filter is disabled.
  EXPECT_TRUE(FindMenuAction(*app.main, "ActionFilterBlurGauss")->isEnabled());
  int shown = 0;
  CancelNextDialog(shown);
  app.main->RunCommand("ActionFilterBlurGauss");
  EXPECT_EQ(shown, 1);
  // Cancel still makes it the last filter, and nothing was recorded on the 1-bit layer.
  EXPECT_EQ(app.main->LastFilter(), 10);
  EXPECT_FALSE(app.child->GetUndo().CanUndo());
  // The repeat entry takes the filter's caption without its mnemonic, so the expected text is the
  // item's own with that part removed.
  EXPECT_EQ(FindMenuAction(*app.main, "FilterRetryItem")->text(),
            FindMenuAction(*app.main, "FilterBlurGaussItem")->text().remove(QStringLiteral("(&G)")));
  CancelNextDialog(shown);
  // The counter carries on from the first dialog, so 2 means the repeat opened exactly one more.
  app.main->RunCommand("ActionFilterRetry");
  EXPECT_EQ(shown, 2);
}

// Each filter with a dialog opens its own form from its menu action, and the repeat entry opens it again.
TEST(FilterCommands, EveryFilterActionWithADialogOpensItsForm) {
  TMainWithDocument app(LayerKind::Bit32);
  ASSERT_NE(app.child, nullptr);
  const struct {
    const char* action;
    const char* form;
  } cases[] = {
      {"ActionFilterColorLevel", "TFormFilterLevel"},
      {"ActionFilterColorTonecurve", "TFormFilterTonecurve"},
      {"ActionFilterColorChannel", "TFormFilterChannel"},
      {"ActionFilterColorARGB", "TFormFilterARGB"},
      {"ActionFilterColorHSV", "TFormFilterHSV"},
      {"ActionFilterColorBalance", "TFormFilterBalance"},
      {"ActionFilterColorPoster", "TFormFilterPoster"},
      {"ActionFilterBlurGauss", "TFormFilterGauss"},
      {"ActionFilterBlurMotion", "TFormFilterMotion"},
      {"ActionFilterBlurRadial", "TFormFilterRadial"},
      {"ActionFilterPixelMosaic", "TFormFilterMosaic"},
      {"ActionFilterPixelNoise", "TFormFilterNoise"},
      {"ActionFilterDrawConcent", "TFormFilterConcent"},
      {"ActionFilterDrawRyusen", "TFormFilterRyusen"},
      {"ActionFilterDrawUni", "TFormFilterUni"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // The repeat runs straight after its filter, before the next case replaces the last filter, so
    // it must open the same form.
    for (const char* command : {c.action, "ActionFilterRetry"}) {
      // Starts empty for each command, so a dialog that fails to open cannot pass on the name left
      // by the previous one.
      QString shown;
      QTimer::singleShot(0, [&shown] {
        if (auto* dialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget())) {
          shown = dialog->objectName();
          dialog->CloseWith(ModalResult::Cancel);
        }
      });
      app.main->RunCommand(command);
      EXPECT_EQ(shown, QString::fromLatin1(c.form)) << command;
    }
  }
  // All thirty dialogs were cancelled, so no undo step may exist.
  EXPECT_FALSE(app.child->GetUndo().CanUndo());
}

// Before any filter has run, the repeat entry keeps its design caption.
TEST(FilterCommands, TheRepeatEntryStartsWithItsDesignCaption) {
  TMainWithDocument app(LayerKind::Bit32, 300, 200, static_cast<std::int32_t>(LangIndex::Japanese));
  EXPECT_EQ(FindMenuAction(*app.main, "FilterRetryItem")->text(), QStringLiteral("最後に呼び出したフィルタ"));
  EXPECT_EQ(FindMenu(*app.main, "FilterPixelItem")->title(), QStringLiteral("ピクセル処理(&P)"));
  // The interface language is shared by the whole process, so it is put back for the tests that
  // run after this one.
  SetUiLanguage(0);
}

TEST(FilterCommands, ALockedLayerStopsKeysAndTheRepeatEntry) {
  TMainWithDocument app(LayerKind::Bit32);
  ASSERT_NE(app.child, nullptr);
  EXPECT_TRUE(app.ItemEnabled("FilterBlurGaussItem"));
  EXPECT_TRUE(app.ItemEnabled("FilterColorLevelItem"));
  int shown = 0;
  CancelNextDialog(shown);
  // Run while the layer is still unlocked, so that the repeat entry has a filter to repeat and
  // only the lock can stop it later.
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
  // Lets timers that met no dialog fire now, while the counter they refer to is still alive.
  QApplication::processEvents();
  EXPECT_EQ(shown, 1);
  // The blocked motion blur must not replace the Gaussian blur as the last filter.
  EXPECT_EQ(app.main->LastFilter(), 10);
}

TEST(FilterCommands, MonochromeRunsWithoutADialogAndMarksTheDocument) {
  TMainWithDocument app(LayerKind::Bit32);
  ASSERT_NE(app.child, nullptr);
  // Written straight to the plane, outside the undo stack, so the depth of 1 below counts the
  // filter alone.
  app.child->GetEngine().GetActiveLayer()->GetTile32().FillRect(0, 0, 10, 10, 0xFF00FF00u);
  app.child->GetEngine().ClearModified();
  app.main->RunCommand("ActionFilterColorMonoY");
  // Pure green weighs 0.587 x 255 = 149.7, kept as 149, which is 0x95 in each colour channel;
  // alpha stays full.
  EXPECT_EQ(app.child->GetEngine().GetActiveLayer()->GetTile32().GetPixel(5, 5), 0xFF959595u);  // 149
  EXPECT_EQ(app.child->GetUndo().GetDepth(), 1);
  EXPECT_TRUE(app.child->IsModified());
  app.main->RunCommand("ActionFilterRetry");
  EXPECT_EQ(app.main->LastFilter(), 7);
  // The repeat adds a second step even though the painted square is already grey.
  EXPECT_EQ(app.child->GetUndo().GetDepth(), 2);
}

TEST(FilterCommands, CloudRunsFromBackToForeAndAsksFirstOverALargeArea) {
  {
    TMainWithDocument app(LayerKind::Bit8, 64, 64);
    ASSERT_NE(app.child, nullptr);
    app.main->RunCommand("ActionFilterDrawCloud");
    const CImageTile8& plane = app.child->GetEngine().GetActiveLayer()->GetTile8();
    const CMangaControl& control = app.main->GetControl();
    bool back = false;
    bool fore = false;
    for (std::int32_t y = 0; y < 64; ++y) {
      for (std::int32_t x = 0; x < 64; ++x) {
        back |= plane.GetPixel(x, y) == control.GetBackDensity();
        fore |= plane.GetPixel(x, y) == control.GetForeDensity();
      }
    }
    // Both end densities must occur exactly somewhere in the plane; a pattern that stopped short
    // of either would fail.
    EXPECT_TRUE(back && fore);
    EXPECT_EQ(app.child->GetUndo().GetDepth(), 1);
  }
  // One main window at a time, as the program has it.
  TMainWithDocument large(LayerKind::Bit8, 2048, 2048);
  ASSERT_NE(large.child, nullptr);
  {
    // The answer is set up before the command, which would otherwise wait on the question.
    // Refusing it must leave the undo stack empty.
    frelin_test::CModalAnswers answers({QMessageBox::RejectRole});
    large.main->RunCommand("ActionFilterDrawSand");
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts()[0].endsWith(QStringLiteral("2048 * 2048 pixel")));
  }
  EXPECT_FALSE(large.child->GetUndo().CanUndo());
}

// The object panel's histogram opens the levels dialog on its own histogram, but it is no filter
// action: the repeat entry keeps offering the filter last chosen from the menu.
TEST(FilterCommands, TheObjectPanelsHistogramOpensLevelsWithoutBecomingTheLastFilter) {
  TMainWithDocument app(LayerKind::Bit32);
  ASSERT_NE(app.child, nullptr);
  app.main->resize(1000, 700);
  app.main->show();
  int shown = 0;
  CancelNextDialog(shown);
  app.main->RunCommand("ActionFilterBlurGauss");
  ASSERT_EQ(shown, 1);
  const QString retryCaption = FindMenuAction(*app.main, "FilterRetryItem")->text();
  auto* panel = dynamic_cast<TFormObject*>(app.main->findChild<QWidget*>(QStringLiteral("TFormObject")));
  ASSERT_NE(panel, nullptr);
  auto* list = dynamic_cast<CImagePanel*>(panel->findChild<QWidget*>(QStringLiteral("PaintBoxList")));
  ASSERT_NE(list, nullptr);
  panel->Dock().show();
  QApplication::processEvents();
  // Stays -1 unless the dialog that opens is the levels form, so a wrong or missing dialog fails
  // the check below.
  int histogram = -1;
  QTimer::singleShot(0, [&histogram] {
    if (auto* dialog = dynamic_cast<TFormFilterLevel*>(QApplication::activeModalWidget())) {
      histogram = dialog->ComboBoxHist->currentIndex();
      dialog->CloseWith(ModalResult::Cancel);
    }
  });
  // The second row of a colour layer's header: the RGB histograms.
  const QPointF at(40, 100);
  const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, list->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(list, &event);
  };
  // The order in which Qt delivers a double click: the second press arrives as a double-click
  // event, not as another press. Each event is handled before sendEvent returns, so the dialog has
  // come and gone by the check.
  send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(histogram, 1);
  EXPECT_EQ(app.main->LastFilter(), 10);
  EXPECT_EQ(FindMenuAction(*app.main, "FilterRetryItem")->text(), retryCaption);
}

}  // namespace
}  // namespace zenk
