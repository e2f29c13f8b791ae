// The menu commands that open the dialogs, through the real main and document windows: each dialog
// is answered as a user would, and the document shows the result and takes it back on undo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTimer>

#include <functional>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/lang/ui_language.h"
#include "support/temp_dir.h"
#include "ui/app/dialogs/bg_color_win.h"
#include "ui/app/dialogs/canvas_reso_win.h"
#include "ui/app/dialogs/canvas_size_win.h"
#include "ui/app/dialogs/env_win.h"
#include "ui/app/dialogs/grid_set_win.h"
#include "ui/app/dialogs/version_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

class DialogCommands : public ::testing::Test {
 protected:
  DialogCommands() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(900, 700);
    main->show();
  }
  ~DialogCommands() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
    // The main window chose the language from the desktop; the other tests expect the design one.
    SetUiLanguage(0);
  }

  TMDIChild& Document() {
    TMDIChild* child = main->NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    EXPECT_NE(child, nullptr);
    QApplication::processEvents();
    return *child;
  }

  /// Runs `action`; `answer` fills in the dialog of type `Form` once it is up, then OK is pressed.
  template <class Form>
  bool RunAnswering(std::string_view action, std::function<void(Form&)> answer) {
    bool answered = false;
    QTimer::singleShot(0, main.get(), [&] {
      auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      auto* dialog = dynamic_cast<Form*>(form);
      if (!dialog) {
        if (form) form->reject();
        return;
      }
      answered = true;
      answer(*dialog);
      dialog->CloseWith(ModalResult::Ok);
    });
    main->RunCommand(action);
    // Without a dialog the answer is still waiting; it must not meet the next command's dialog.
    QApplication::processEvents();
    return answered;
  }

  ::test::TempDir dir;
  std::unique_ptr<TMainForm> main;
};

TEST_F(DialogCommands, CanvasSizeGrowsAtTheAnchorAndUndoTakesItBack) {
  TMDIChild& child = Document();
  ASSERT_TRUE(RunAnswering<TFormCanvasSize>("ActionEditResize", [](TFormCanvasSize& form) {
    form.CheckBoxAspect->setChecked(false);
    form.EditWidth->setText(QStringLiteral("100"));
    form.EditHeight->setText(QStringLiteral("50"));
    form.SetAnchor(8);
  }));
  EXPECT_EQ(child.GetEngine().GetWidth(), 100);
  EXPECT_EQ(child.GetEngine().GetHeight(), 50);
  EXPECT_TRUE(child.IsModified());
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(child.GetEngine().GetWidth(), 300);
  EXPECT_EQ(child.GetEngine().GetHeight(), 200);
}

TEST_F(DialogCommands, ImageSizeScalesAndAResolutionAloneKeepsThePixels) {
  TMDIChild& child = Document();
  ASSERT_TRUE(RunAnswering<TFormCanvasReso>("ActionEditResample", [](TFormCanvasReso& form) {
    form.EditWidth->setText(QStringLiteral("150"));  // proportions kept: 150 x 100
  }));
  EXPECT_EQ(child.GetEngine().GetWidth(), 150);
  EXPECT_EQ(child.GetEngine().GetHeight(), 100);
  ASSERT_TRUE(RunAnswering<TFormCanvasReso>("ActionEditResample",
                                            [](TFormCanvasReso& form) { form.EditDpi->setValue(350); }));
  EXPECT_EQ(child.GetEngine().GetWidth(), 150);
  EXPECT_EQ(child.GetEngine().GetDpi(), 350);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(child.GetEngine().GetDpi(), 600);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(child.GetEngine().GetWidth(), 300);
}

TEST_F(DialogCommands, BackgroundColourIsOneUndoStep) {
  TMDIChild& child = Document();
  const std::uint32_t before = child.GetEngine().GetBackgroundArgb();
  ASSERT_TRUE(
      RunAnswering<TFormBgColor>("ActionViewBGColor", [](TFormBgColor& form) { form.Setup(0xffff0000u); }));
  EXPECT_EQ(child.GetEngine().GetBackgroundArgb(), 0xffff0000u);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(child.GetEngine().GetBackgroundArgb(), before);
}

TEST_F(DialogCommands, SettingsAndGridReachTheProgramsSettings) {
  ASSERT_TRUE(RunAnswering<TFormEnv>("ActionFileEnv", [](TFormEnv& form) {
    form.CheckBoxBackup->setChecked(true);
    form.EditFolderBackup->setText(QStringLiteral("old"));
    form.EditRotDeg->setValue(45);
    form.EditLayerName[0]->setText(QStringLiteral("Pencil"));
  }));
  EXPECT_TRUE(main->Config().autoBackup);
  EXPECT_EQ(main->Config().backupFolder, u"old");
  EXPECT_EQ(main->System().GetViewRotDeg(), 45);
  std::u16string name;
  main->Config().Config().GetString("MainWindow", "LayerName1", name);
  EXPECT_EQ(name, u"Pencil");

  ASSERT_TRUE(RunAnswering<TFormGridSet>("ViewGridSetItem", [](TFormGridSet& form) {
    form.PageControl->setCurrentWidget(form.TabSheetPixel);
    form.EditWidth->setValue(64);
  }));
  EXPECT_EQ(main->System().GetGrid().GetUnit(), 0);
  EXPECT_EQ(main->System().GetGrid().GetPixelX(), 64);
}

TEST_F(DialogCommands, DocumentCommandsWaitForADocument) {
  EXPECT_FALSE(RunAnswering<TFormCanvasSize>("ActionEditResize", [](TFormCanvasSize&) {}));
  EXPECT_TRUE(RunAnswering<TFormVersion>("HelpVersionItem", [](TFormVersion&) {}));
}

}  // namespace
}  // namespace zenk
