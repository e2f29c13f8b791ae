// The project window over a test host: opening a project file, the panel, pages opened by a double
// click, the spread and insert commands, and a bad file that leaves the open project as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_writer.h"
#include "core/lang/language_scope.h"
#include "platform/image_panel.h"
#include "support/file_dialog_steps.h"
#include "support/panel_host.h"
#include "ui/app/modal_steps.h"
#include "ui/project/project_delete_win.h"
#include "ui/project/project_insert_win.h"
#include "ui/project/project_test_host.h"
#include "ui/project/project_web_win.h"
#include "ui/project/project_win.h"

namespace zenk {
namespace {

using test::CTestDocuments;
using ::test::kEnglish;
using ::test::LanguageScope;

// Counts the events of one type that reach a widget.
class CEventCount final : public QObject {
 public:
  // Installs the counter as an event filter, so it sees each event before the watched widget does.
  // Qt drops the filter by itself when the counter is destroyed, so the counter may go before the
  // widget.
  CEventCount(QObject* watched, QEvent::Type type) : type_(type) { watched->installEventFilter(this); }
  int count = 0;

 protected:
  // Counts first and then returns the base class's false, so the event still goes on to the widget
  // and the counting changes nothing in its behaviour.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) ++count;
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type type_;
};

// Binary mode keeps each newline as one byte on every platform. The stream is a temporary that
// closes at the end of the statement, so the file is complete when the function returns; a file of
// the same name is replaced.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The window takes the host and the documents in its constructor, so both are declared before it:
// members are built in that order and destroyed in the reverse one.
struct TProjectWindow {
  // Puts a real page file and the project that names it in the same settings folder. The project
  // starts at page 1 with its numbering off, and of its four pages only the first has a file.
  TProjectWindow() : window(host, documents) {
    window.Dock().resize(230, 360);
    CMangaEngine page(nullptr, nullptr);
    // The web export test works out its expected size from this 100 x 140 canvas, so the two have
    // to change together.
    page.NewCanvas(100, 140, LayerKind::Bit8);
    TDocSaveOption option;
    EXPECT_TRUE(SaveFrpDocument(page, Utf8ToWide(host.settings.File("0001.frp")), option));
    WriteText(
        host.settings.File("book.frps"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Project begin=\"1\" dir=\"0\" nombre=\"false\">\n"
        "  <Page filename=\"0001.frp\" />\n  <Page filename=\"\" />\n  <Page filename=\"\" />\n"
        "  <Page filename=\"\" />\n</Project>\n");
  }
  std::u16string Path(const char* name) { return Utf8ToWide(host.settings.File(name)); }

  CTestPanelHost host{false};
  CTestDocuments documents;
  TFormProject window;
};

TEST(ProjectWindow, OpeningShowsThePagesAndADoubleClickOpensAPageOnce) {
  TProjectWindow t;
  EXPECT_FALSE(t.window.IsFrameShown());
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  QApplication::processEvents();
  EXPECT_TRUE(t.window.IsFrameShown());
  EXPECT_EQ(t.window.GetProject().GetPageCount(), 4);
  // The rectangle is read only after a layout, and the assertion below ends the test if it has no
  // width, since its centre would then be no place on a thumbnail.
  t.window.Layout();
  const NRECT one = t.window.GetProject().GetPage(0)->thumbnailRect;
  ASSERT_GT(one.w, 0);
  const QPoint at(one.x + one.w / 2, one.y + one.h / 2);
  QTest::mouseMove(t.window.PaintBox, at);
  QTest::mouseDClick(t.window.PaintBox, Qt::LeftButton, {}, at);
  // An assertion rather than an expectation, because the next line indexes the list and must not
  // run on an empty one.
  ASSERT_EQ(t.documents.opened.size(), 1u);
  EXPECT_EQ(t.documents.opened[0], t.Path("0001.frp"));
  // Open already: the window is focused, not opened again.
  QTest::mouseDClick(t.window.PaintBox, Qt::LeftButton, {}, at);
  EXPECT_EQ(t.documents.opened.size(), 1u);
}

// Start-up reads the window's stored place and flag but leaves it off the screen until a project opens:
// it is never shown only to be hidden again.
TEST(ProjectWindow, StoredSettingsLeaveTheWindowUnshownUntilAProjectOpens) {
  TProjectWindow t;
  CConfigFile config;
  // Only the first entry names std::pair. The list's element type is deduced from it, and the
  // other braces then convert to that type.
  for (const auto& [key, value] : {std::pair{"Left", 40}, {"Top", 60}, {"Width", 240}, {"Height", 380}}) {
    config.SetInt("ProjectWindow", key, value);
  }
  config.SetBool("ProjectWindow", "Visible", true);
  // The counter is in place before the settings are read. A window shown and hidden again would
  // pass the IsFrameShown check below, but its Show event would still be counted.
  CEventCount shown(&t.window.Dock(), QEvent::Show);
  t.window.LoadSettings(config);
  // Lets events that were only queued arrive, so a show put off until later is counted too.
  QApplication::processEvents();
  EXPECT_EQ(shown.count, 0);
  EXPECT_FALSE(t.window.IsFrameShown());
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  QApplication::processEvents();
  EXPECT_TRUE(t.window.IsFrameShown());
  EXPECT_EQ(shown.count, 1);
}

// Triggering the item blocks in two modal dialogs one after the other, first the folder and then
// the options. The steps are therefore set up beforehand, and Left() being 0 proves that both
// dialogs came up.
TEST(ProjectWindow, TheWebExportRunsUnderTheProgressWindow) {
  TProjectWindow t;
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  const QString folder = QString::fromStdString(t.host.settings.File("web"));
  ASSERT_TRUE(QDir().mkpath(folder));
  frelin_test::CModalSteps steps({
      [&](QWidget& modal) { frelin_test::ChooseFolder(dynamic_cast<QFileDialog&>(modal), folder); },
      [](QWidget& modal) { dynamic_cast<TFormProjectWeb&>(modal).CloseWith(ModalResult::Ok); },
  });
  t.window.FindItem("ManageExportWebItem")->trigger();
  EXPECT_EQ(steps.Left(), 0u);
  EXPECT_EQ(t.documents.progressRuns, 1);
  EXPECT_GT(t.documents.progressReports, 0) << "the page's merge reports to it";
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/0001.png")));
}

// The box typed into the dialog sizes the pages, the depth starts at 8-bit grey, and the box is what
// the window keeps in its settings.
TEST(ProjectWindow, TheWebExportFitsThePageToTheTypedBoxInGreyAndKeepsTheBox) {
  // Follows one number, 200, from the keyboard through the dialog to the size of the written image
  // and on to the stored settings.
  TProjectWindow t;
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  const QString folder = QString::fromStdString(t.host.settings.File("web"));
  ASSERT_TRUE(QDir().mkpath(folder));
  frelin_test::CModalSteps steps({
      [&](QWidget& modal) { frelin_test::ChooseFolder(dynamic_cast<QFileDialog&>(modal), folder); },
      [](QWidget& modal) {
        // The cast to a reference throws std::bad_cast if some other dialog is on top, so the
        // checks below cannot run on the wrong window.
        auto& web = dynamic_cast<TFormProjectWeb&>(modal);
        EXPECT_FALSE(web.CheckBoxNombre->isEnabled()) << "the project has its page numbers off";
        EXPECT_EQ(web.ComboBoxBpp->currentIndex(), 1);
        EXPECT_TRUE(web.ComboBoxBpp->isEnabled());
        EXPECT_EQ(web.ComboBoxFormat->currentIndex(), 0);
        // The range offered is the whole book: it begins at 1 and has four pages, so it ends at 4.
        EXPECT_EQ(web.UpDownBegin->value(), 1);
        EXPECT_EQ(web.UpDownTo->value(), 4);
        // Selecting everything makes the typed digits replace the old width. Real key presses emit
        // textEdited, which setting the text from code does not.
        web.ComboBoxWidth->lineEdit()->selectAll();
        QTest::keyClicks(web.ComboBoxWidth->lineEdit(), QStringLiteral("200"));
        EXPECT_EQ(web.ComboBoxHeight->currentText(), QStringLiteral("200")) << "the square box follows";
        web.CloseWith(ModalResult::Ok);
      },
  });
  t.window.FindItem("ManageExportWebItem")->trigger();
  EXPECT_EQ(steps.Left(), 0u);
  const QImage page(folder + QStringLiteral("/0001.png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(page.isGrayscale());
  EXPECT_EQ(page.height(), 200);
  // The height is the tighter limit: 200 / 140 is about 1.43, so a width of 100 becomes about
  // 142.9. One pixel of tolerance leaves room for either way of rounding.
  EXPECT_NEAR(page.width(), 200 * 100 / 140.0, 1.0);
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/0002.png"))) << "a page without a file";
  // The settings go into an empty config, and the variables start at values other than the
  // expected ones, so the checks pass only if the window wrote its own box.
  CConfigFile config;
  t.window.SaveSettings(config);
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool square = false;
  EXPECT_TRUE(config.GetInt("ProjectWebWindow", "ExportWidth", width));
  EXPECT_TRUE(config.GetInt("ProjectWebWindow", "ExportHeight", height));
  EXPECT_TRUE(config.GetBool("ProjectWebWindow", "ExportSquare", square));
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 200);
  EXPECT_TRUE(square);
}

TEST(ProjectWindow, ABadFileLeavesTheOpenProjectAndItsPath) {
  TProjectWindow t;
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  // The text breaks off inside the opening tag, so it is not well-formed XML.
  WriteText(t.host.settings.File("bad.frps"), "<Project begin=");
  // Queued before the call because the error box holds OpenProject in its own event loop; the
  // timer fires in there and closes the box. Without it the test would wait for a user.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  EXPECT_FALSE(t.window.OpenProject(t.Path("bad.frps")));
  EXPECT_EQ(t.window.GetProject().GetPageCount(), 4);
  EXPECT_EQ(t.window.GetProject().GetProjectPath(), t.Path("book.frps"));
}

// Opens two projects in a row in the same window. Values the second file names replace the old
// ones, while those it leaves out carry over from the first.
TEST(ProjectWindow, WhatAProjectFileDoesNotSayKeepsItsPresentValue) {
  TProjectWindow t;
  WriteText(t.host.settings.File("first.frps"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Project begin=\"5\" dpi=\"350\" width=\"20.5\" "
            "nombreSize=\"9.5\">\n  <Page filename=\"\" />\n</Project>\n");
  ASSERT_TRUE(t.window.OpenProject(t.Path("first.frps")));
  // Set from code and named in neither file, so it shows that a value carries over wherever it
  // came from.
  t.window.GetProject().SetLayerKind(2);
  // book.frps names its first page, direction and numbering, and nothing of the paper.
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  const CMangaProjectView& project = t.window.GetProject();
  EXPECT_EQ(project.GetBegin(), 1);
  // The page list is replaced, not extended: one page before, four now, and not five.
  EXPECT_EQ(project.GetPageCount(), 4);
  EXPECT_EQ(project.GetDpi(), 350);
  EXPECT_EQ(project.GetPaperWidth(), 20.5);
  EXPECT_EQ(project.GetNombreInfo().size, 9.5);
  EXPECT_EQ(project.GetLayerKind(), 2);
}

TEST(ProjectWindow, TheDeleteDialogNamesTheWholeRangeAndRemovesWhatExists) {
  // Comes before the window so that its captions and those of the dialog are built in English, the
  // language of the texts compared below.
  const LanguageScope english(kEnglish);
  TProjectWindow t;
  std::string pages;
  // Index 6 is the one page with a file. Numbering begins at 1, so it is p.7 and comes second in
  // the list of pages to delete.
  for (int i = 0; i < 8; ++i)
    pages += i == 6 ? "  <Page filename=\"0001.frp\" />\n" : "  <Page filename=\"\" />\n";
  WriteText(t.host.settings.File("eight.frps"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Project begin=\"1\">\n" + pages + "</Project>\n");
  ASSERT_TRUE(t.window.OpenProject(t.Path("eight.frps")));
  t.window.GetProject().SetSelectedIndex(5);
  TFormProjectDelete& dialog = t.host.Forms().Get<TFormProjectDelete>();
  QString one;
  QString label;
  QStringList listed;
  QTimer::singleShot(0, [&] {
    one = dialog.LabelTarget->text();
    // Five pages from p.6 reach p.10, but the book ends at p.8. The label names the range as
    // asked, while the list holds just the three pages that exist.
    dialog.EditNum->setValue(5);
    label = dialog.LabelTarget->text();
    for (int i = 0; i < dialog.ListBox->count(); ++i) listed << dialog.ListBox->item(i)->text();
    dialog.CloseWith(ModalResult::Ok);
  });
  t.window.FindItem("PageRemoveItem")->trigger();
  EXPECT_EQ(one, QStringLiteral("Delete Page (Only p.6)"));
  EXPECT_EQ(label, QStringLiteral("Delete Pages (From p.6 to p.10)"));
  EXPECT_EQ(listed, (QStringList{"Uncreated", "0001.frp", "Uncreated"}));
  EXPECT_EQ(t.window.GetProject().GetPageCount(), 5);
  // Three of eight pages go, which leaves indexes 0 to 4. The selected index 5 is gone, so the
  // selection falls back to the last page.
  EXPECT_EQ(t.window.GetProject().GetSelectedIndex(), 4);
}

TEST(ProjectWindow, MenusOfferThePagesAdjustmentOnlyForAShownNumberAndNoCloseDuringARun) {
  TProjectWindow t;
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  CMangaProjectView& project = t.window.GetProject();
  project.SetNombre(true);
  project.SetSelectedIndex(0);
  CMangaPage& page = *project.GetPage(0);
  page.hasComicGuide = true;
  // Opens the menu that holds the item, chosen by the name's prefix, and reads the item's state
  // while the menu is up. popup() returns at once where exec() would block, so no timer is needed.
  const auto offered = [&t](const char* item) {
    QMenu* menu = std::string_view(item).starts_with("Page") ? t.window.PageItem : t.window.ManageItem;
    menu->popup(QPoint(0, 0));
    const bool enabled = t.window.FindItem(item)->isEnabled();
    menu->hide();
    return enabled;
  };
  // The page's own position decides unless it is -1, which defers to the project. So -1 over 3 is
  // refused because of the project's 3, while 1 over 3 is offered because the page's own 1 wins.
  const struct {
    std::int32_t own, project;
    bool offered;
  } kCases[] = {{-1, 0, true}, {-1, 3, false}, {3, 0, false}, {1, 3, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.own << " over " << c.project);
    page.nombrePosition = c.own;
    project.GetNombreInfo().position = c.project;
    EXPECT_EQ(offered("PageNombrePageAdjustItem"), c.offered);
  }
  EXPECT_TRUE(offered("ManageCloseItem"));
  t.documents.progressShown = true;
  EXPECT_FALSE(offered("ManageCloseItem"));
}

TEST(ProjectWindow, InsertAddsBlankPagesBeforeTheSelectionAndWritesTheFile) {
  TProjectWindow t;
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  t.window.GetProject().SetSelectedIndex(0);
  // Runs inside the dialog's event loop once the command below has opened it, on the same form
  // object that the host hands to the command.
  QTimer::singleShot(0, [&t] {
    auto& dialog = t.host.Forms().Get<TFormProjectInsert>();
    dialog.EditNum->setValue(3);
    dialog.CloseWith(ModalResult::Ok);
  });
  t.window.FindItem("PageInsertItem")->trigger();
  EXPECT_EQ(t.window.GetProject().GetPageCount(), 7);
  EXPECT_FALSE(t.window.GetProject().GetPage(0)->IsCreated());
  // The page that was at index 0 moves behind the three new ones, to index 3.
  EXPECT_EQ(t.window.GetProject().GetPage(3)->fileName, u"0001.frp");
  // A second project object reads the file from disk, so the count of seven proves that the insert
  // itself wrote it; the test makes no save call.
  CMangaProjectView reread;
  bool missing = false;
  ASSERT_TRUE(reread.LoadFile(t.Path("book.frps"), missing));
  EXPECT_EQ(reread.GetPageCount(), 7);
}

}  // namespace
}  // namespace zenk
