// The menu commands that open the dialogs, through the real main and document windows: each dialog
// is answered as a user would, and the document shows the result and takes it back on undo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <QFile>

#include <functional>

#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/ui_language.h"
#include "core/vector/manga_vector.h"
#include "support/temp_dir.h"
#include "ui/app/dialogs/bg_color_win.h"
#include "ui/app/dialogs/canvas_reso_win.h"
#include "ui/app/dialogs/canvas_size_win.h"
#include "ui/app/dialogs/env_win.h"
#include "ui/app/dialogs/grid_set_win.h"
#include "ui/app/dialogs/rasterize_option_win.h"
#include "ui/app/dialogs/select_border_win.h"
#include "ui/app/dialogs/select_extend_win.h"
#include "ui/app/dialogs/version_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/navi/navi_win.h"
#include "ui/panels/tool_windows.h"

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

// Layer Edit > Stretch with a width that is no number as typed: OK says so and keeps the dialog open;
// nothing is scaled. A number typed after the unit was switched is taken in that unit.
TEST_F(DialogCommands, ALayerStretchRefusesAWidthThatIsNotANumber) {
  TMDIChild& child = Document();
  TFormLayer* layers = main->ToolWindows().Find<TFormLayer>();
  ASSERT_NE(layers, nullptr);
  struct TCase {
    const char* typed;
    SizeUnit unit;
    std::int32_t width;  // 0: refused
  };
  const TCase cases[] = {
      {"12abc", SizeUnit::Pixel, 0}, {"1 2", SizeUnit::Pixel, 0}, {"1,5", SizeUnit::Cm, 0},
      {"", SizeUnit::Pixel, 0},      {"0.5", SizeUnit::Cm, 118},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.typed);
    QStringList told;
    bool openAfterOk = false;
    bool shown = false;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        told << box->text();
        box->accept();
      }
    });
    boxes.start(10);
    QTimer::singleShot(0, main.get(), [&] {
      auto* form = dynamic_cast<TFormCanvasReso*>(QApplication::activeModalWidget());
      if (form == nullptr) return;
      shown = true;
      form->CheckBoxAspect->setChecked(false);
      form->ComboBoxWidthUnit->setCurrentIndex(static_cast<int>(c.unit));
      form->EditWidth->setFocus();
      form->EditWidth->selectAll();
      QTest::keyClick(form->EditWidth, Qt::Key_Backspace);
      QTest::keyClicks(form->EditWidth, QString::fromUtf8(c.typed));
      form->BitBtnOk->click();
      openAfterOk = form->isVisible();
      if (openAfterOk) form->BitBtnCancel->click();
    });
    // The menu sets its items' states as it opens.
    layers->EditItem->popup(QPoint(0, 0));
    QAction* stretch = layers->FindItem("EditStretchItem");
    ASSERT_TRUE(stretch->isEnabled());
    layers->EditItem->hide();
    stretch->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(shown);
    CMangaLayer& layer = *child.GetEngine().GetActiveLayer();
    if (c.width == 0) {
      EXPECT_TRUE(openAfterOk);
      ASSERT_EQ(told.size(), 1);
      EXPECT_TRUE(told[0].contains(QStringLiteral("数")) || told[0].contains(QStringLiteral("number")))
          << told[0].toStdString();
      EXPECT_EQ(child.GetUndo().GetDepth(), 0);
      EXPECT_EQ(layer.GetWidth(), 300);
    } else {
      EXPECT_FALSE(openAfterOk);
      EXPECT_TRUE(told.isEmpty());
      ASSERT_EQ(child.GetUndo().GetDepth(), 1);
      EXPECT_EQ(child.GetUndo().GetUndoTop()->caption, "Layer (Resize)");
    }
  }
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

// The contract amount and the border's position and width come from their dialogs: a 300 x 200
// selection contracted by 50 and bordered 3 pixels outside paints the three columns left of x = 50.
TEST_F(DialogCommands, ContractAndBorderTakeTheirAmountsFromTheDialogs) {
  TMDIChild& child = Document();
  const auto alpha = [&](int x, int y) {
    return child.GetEngine().GetActiveLayer()->GetTile32().GetPixel(x, y) >> 24;
  };
  main->RunCommand("ActionSelectAll");
  ASSERT_TRUE(RunAnswering<TFormSelectExtend>(
      "ActionSelectContract", [](TFormSelectExtend& form) { form.UpDownPixel->setValue(50); }));
  ASSERT_TRUE(RunAnswering<TFormSelectBorder>("ActionSelectBorder", [](TFormSelectBorder& form) {
    form.RadioKind[1]->setChecked(true);
    form.UpDownWidth->setValue(3);
  }));
  EXPECT_EQ(alpha(46, 100), 0u);
  for (int x = 47; x < 50; ++x) EXPECT_NE(alpha(x, 100), 0u) << x;
  EXPECT_EQ(alpha(50, 100), 0u) << "the selection itself stays as it was";
  EXPECT_EQ(alpha(150, 100), 0u);
  EXPECT_NE(alpha(250, 100), 0u);
  EXPECT_EQ(alpha(253, 100), 0u);
  EXPECT_TRUE(child.IsModified());
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(alpha(48, 100), 0u);
}

// The depth and the fit size chosen in the rasterize dialog make the new document.
TEST_F(DialogCommands, RasterizeToANewImageTakesTheDepthAndTheFitSize) {
  Document();
  ASSERT_TRUE(RunAnswering<TFormRasterizeOption>("ActionFileRasterizeNew", [](TFormRasterizeOption& form) {
    form.ComboBoxBpp->setCurrentIndex(1);
    form.CheckBoxResize->setChecked(true);
    form.EditWidth->setValue(150);
    form.EditHeight->setValue(150);
  }));
  ASSERT_EQ(main->Children().size(), 2u);
  CMangaEngine& made = main->GetActiveChild()->GetEngine();
  EXPECT_EQ(made.GetWidth(), 150);
  EXPECT_EQ(made.GetHeight(), 100);
  ASSERT_NE(made.GetLayerAt(0), nullptr);
  EXPECT_EQ(made.GetLayerAt(0)->GetKind(), LayerKind::Bit8);
}

TEST_F(DialogCommands, DocumentCommandsWaitForADocument) {
  EXPECT_FALSE(RunAnswering<TFormCanvasSize>("ActionEditResize", [](TFormCanvasSize&) {}));
  EXPECT_TRUE(RunAnswering<TFormVersion>("HelpVersionItem", [](TFormVersion&) {}));
}

// "High quality navigator": a navigator larger than 320 x 320 averages the page as soon as the
// setting is on, and samples it without averaging once it is off, without waiting for the next start.
TEST_F(DialogCommands, TheNavigatorQualityFollowsTheSettingAtOnce) {
  main->resize(1400, 1000);
  TMDIChild* child = main->NewDocument(1000, 1000, 600, LayerKind::Bit8, true, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  // Columns two pixels wide, inked and blank in turn: one pixel each in the navigator's half-size source.
  CMangaLayer& layer = *child->GetEngine().GetActiveLayer();
  for (int x = 0; x < 1000; x += 4) layer.GetTile8().FillRect(x, 0, 2, 1000, 255);
  layer.RefreshAll();
  auto* navi = main->ToolWindows().Find<TFormNavi>();
  ASSERT_NE(navi, nullptr);
  // The tool windows take their places when the main window first comes to the front; then the
  // navigator is enlarged.
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QApplication::processEvents();
  navi->PlaceFrame(navi->FrameGeometry().topLeft(), QSize(480, 560));
  QApplication::processEvents();
  navi->LayoutView();
  const CImage32& picture = child->GetEngine().GetNaviImage();
  ASSERT_GT(picture.GetWidth() * picture.GetHeight(), 102400);
  const auto greys = [&] {
    int n = 0;
    for (int x = 0; x < picture.GetWidth(); ++x) {
      const std::uint32_t g = picture.GetPixel(x, picture.GetHeight() / 2) & 0xFF;
      n += g != 0 && g != 255 ? 1 : 0;
    }
    return n;
  };
  for (const bool high : {false, true}) {
    SCOPED_TRACE(high ? "high quality" : "plain");
    ASSERT_TRUE(RunAnswering<TFormEnv>("ActionFileEnv",
                                       [high](TFormEnv& form) { form.CheckBoxNavi->setChecked(high); }));
    EXPECT_EQ(main->Config().naviHQ != 0, high);
    if (high) {
      EXPECT_GT(greys(), picture.GetWidth() / 2);
    } else {
      EXPECT_EQ(greys(), 0);
    }
  }
}

// "Save Text Auto": a native save also writes the text objects' strings beside the document, and only
// while the setting is on; a document without text writes no text file.
TEST_F(DialogCommands, SaveTextAutoWritesTheTextObjectsBesideANativeSave) {
  TMDIChild& child = Document();
  CMangaEngine& engine = child.GetEngine();
  std::int32_t index = 0;
  CMangaLayer& lower = *engine.AddVectorLayer(&index, false);
  CMangaVector& rect = *InsertLayerVector(engine, lower, 0);
  rect.SetRect(10, 10, 20, 20);
  CMangaVector& first = *InsertLayerVector(engine, lower, 1);
  first.SetText(u"balloon");
  first.GetBalloon().AddLine(u"おはよう");
  first.GetBalloon().AddLine(u"Good morning");
  CMangaLayer& upper = *engine.AddVectorLayer(&index, false);
  CMangaVector& second = *InsertLayerVector(engine, upper, 0);
  second.SetText(u"shout");
  second.GetBalloon().AddLine(u"わっ!");
  const auto read = [](const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
  };

  ASSERT_TRUE(child.SaveToFile(Utf8ToWide(dir.File("off.frp"))));
  EXPECT_EQ(read(dir.File("off.txt")), "(none)") << "the setting is off at first";

  ASSERT_TRUE(
      RunAnswering<TFormEnv>("ActionFileEnv", [](TFormEnv& form) { form.CheckBoxText->setChecked(true); }));
  ASSERT_TRUE(main->Config().textFile);
  ASSERT_TRUE(child.SaveToFile(Utf8ToWide(dir.File("page.frl"))));
  EXPECT_EQ(read(dir.File("page.txt")), "おはよう\nGood morning\n\nわっ!\n");

  TMDIChild& plain = Document();
  ASSERT_TRUE(plain.SaveToFile(Utf8ToWide(dir.File("plain.frp"))));
  EXPECT_EQ(read(dir.File("plain.txt")), "(none)") << "no text object, no text file";
}

}  // namespace
}  // namespace zenk
