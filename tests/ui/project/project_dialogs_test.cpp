// The project window's dialogs over a test host: the page-add dialog's name checks and the page it
// makes, the page-number settings live and restored on Cancel, the page's own adjustment, and a
// project printed into a PDF whose page and picture are measured.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>
#include <memory>
#include <string>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_writer.h"
#include "core/lang/ui_language.h"
#include "core/raster/pixel/image32.h"
#include "platform/desktop_host.h"
#include "platform/image_panel.h"
#include "platform/qt_font_host.h"
#include "support/panel_host.h"
#include "ui/app/modal_handlers.h"
#include "ui/project/page_add_win.h"
#include "ui/project/print_out_win.h"
#include "ui/project/project_export_win.h"
#include "ui/project/project_test_host.h"
#include "ui/project/project_win.h"

namespace zenk {
namespace {

using test::CTestDocuments;

void WriteText(const std::string& path, const std::string& text) {
  // Binary mode keeps each newline as one byte. The temporary stream closes at the end of the
  // statement, so the file is complete when the function returns.
  std::ofstream(path, std::ios::binary) << text;
}

// A 4-page project numbered from 1 whose first page is a 120 x 60 document at 600 dpi.
struct TProject {
  explicit TProject(bool nombre = false) : window(host, documents) {
    CMangaEngine page(nullptr, nullptr);
    page.NewCanvas(120, 60, LayerKind::Bit8);
    page.SetDpi(600);
    TDocSaveOption option;
    EXPECT_TRUE(SaveFrpDocument(page, Path("0001.frp"), option));
    // The three empty file names are pages without a file yet. With begin 1, index 0 is page 1 and
    // index 2 is page 3.
    WriteText(
        host.settings.File("book.frps"),
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Project begin=\"1\" dir=\"0\" nombre=\"") +
            (nombre ? "true" : "false") +
            "\">\n  <Page filename=\"0001.frp\" />\n  <Page filename=\"\" />\n  <Page filename=\"\" />\n"
            "  <Page filename=\"\" />\n</Project>\n");
    // Opened last, once both the project file and the page it names are on disk.
    EXPECT_TRUE(window.OpenProject(Path("book.frps")));
  }
  std::u16string Path(const char* name) { return Utf8ToWide(host.settings.File(name)); }
  CMangaProjectView& Project() { return window.GetProject(); }

  // The window is built over host and documents, so both are declared before it: members are
  // constructed in this order and destroyed in reverse, and the window goes first.
  CTestPanelHost host{false};
  CTestDocuments documents;
  TFormProject window;
};

TEST(PageAddDialog, ProposesThePageNumberAndRefusesBadOrTakenNamesHoweverTheyArrive) {
  TProject t;
  // No page of the project links this file. The name 0004 is therefore taken only by what is on
  // disk, while 0001 is also a page's file.
  WriteText(t.host.settings.File("0004.frp"), "x");
  TFormPageAdd& dialog = t.host.Forms().Get<TFormPageAdd>();
  struct TCase {
    const char* name;
    const char* status;
  };
  // An empty status marks a name the dialog accepts; the loop derives the expected state of the OK
  // button from it.
  const TCase cases[] = {{"0003", ""},
                         {"", "無効なファイル名です"},
                         {"a:b", "無効なファイル名です"},
                         {"../up", "無効なファイル名です"},
                         {"..", "無効なファイル名です"},
                         {"0004", "ファイル名が重複しています"},
                         {"0001", "ファイル名が重複しています"}};
  bool proposed = false;
  // OpenPage does not return until the dialog closes, so the checks are queued first and run
  // inside the dialog's own event loop. The other dialog tests here do the same.
  QTimer::singleShot(0, [&] {
    // Index 2 is page 3, hence 0003. The result is kept in a flag that starts false, so the check
    // after OpenPage also fails if this callback never ran.
    proposed = dialog.EditFilename->text() == QStringLiteral("0003");
    for (const TCase& c : cases) {
      // Set as a paste or a drop would: no key is pressed.
      dialog.EditFilename->setText(QString::fromUtf8(c.name));
      EXPECT_EQ(dialog.StatusBar->currentMessage(), QString::fromUtf8(c.status)) << c.name;
      EXPECT_EQ(dialog.BitBtnOk->isEnabled(), *c.status == '\0') << c.name;
    }
    // On the file tab the name field is out of use, and with no file chosen there is nothing for
    // OK to accept.
    dialog.PageControl->setCurrentIndex(static_cast<int>(TFormPageAdd::Way::File));
    EXPECT_FALSE(dialog.EditFilename->isEnabled());
    EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
    dialog.CloseWith(ModalResult::Cancel);
  });
  t.window.OpenPage(2);
  EXPECT_TRUE(proposed);
  EXPECT_FALSE(t.Project().GetPage(2)->IsCreated());
  EXPECT_TRUE(t.documents.newPages.empty());
}

TEST(PageAddDialog, TheStatusLineSpeaksTheInterfaceLanguage) {
  const struct {
    int language;
    const char* invalid;
    const char* taken;
    const char* folder;
  } kLanguages[] = {
      {0, "無効なファイル名です", "ファイル名が重複しています",
       "プロジェクトと同一フォルダのファイルのみ、追加できます"},
      {1, "Invalid file name", "The file name exists", "Only files in the project's folder can be added"},
      {2, "无效的文件名", "存在重名文件", "只能添加与项目位于同一文件夹的文件"},
  };
  for (const auto& c : kLanguages) {
    SCOPED_TRACE(c.language);
    // Set before TProject builds the host and its forms, so that the dialog is made under this
    // language.
    SetUiLanguage(c.language);
    TProject t;
    TFormPageAdd& dialog = t.host.Forms().Get<TFormPageAdd>();
    // Collects the three messages in the order they are provoked; comparing the whole list
    // afterwards also catches a callback that did not run.
    QStringList shown;
    QTimer::singleShot(0, [&] {
      dialog.EditFilename->setText(QStringLiteral("a:b"));
      shown << dialog.StatusBar->currentMessage();
      dialog.EditFilename->setText(QStringLiteral("0001"));
      shown << dialog.StatusBar->currentMessage();
      dialog.PageControl->setCurrentIndex(static_cast<int>(TFormPageAdd::Way::File));
      shown << dialog.StatusBar->currentMessage();
      dialog.CloseWith(ModalResult::Cancel);
    });
    t.window.OpenPage(2);
    EXPECT_EQ(shown, QStringList({QString::fromUtf8(c.invalid), QString::fromUtf8(c.taken),
                                  QString::fromUtf8(c.folder)}));
  }
  // The language is shared by the whole process, and other tests here compare Japanese texts, so
  // it goes back to 0.
  SetUiLanguage(0);
}

TEST(PageAddDialog, TheNewTabMakesThePageFileOfTheProjectsPaperAndLinksIt) {
  TProject t;
  // A value other than 600 shows that the new page takes the project's resolution, not the 600 dpi
  // used when the field holds no number.
  t.Project().SetDpi(350);
  TFormPageAdd& dialog = t.host.Forms().Get<TFormPageAdd>();
  QTimer::singleShot(0, [&] {
    // With the project's paper ticked, which is how the dialog opens, the page's own size fields
    // are locked.
    EXPECT_TRUE(dialog.CheckBoxProject->isChecked());
    EXPECT_FALSE(dialog.EditWidth->isEnabled());
    dialog.CloseWith(ModalResult::Ok);
  });
  t.window.OpenPage(1);
  ASSERT_EQ(t.documents.newPages.size(), 1u);
  const IProjectHost::TNewPage& made = t.documents.newPages[0];
  EXPECT_EQ(made.width, t.Project().GetPaperWidthPixels());
  EXPECT_EQ(made.height, t.Project().GetPaperHeightPixels());
  EXPECT_EQ(made.dpi, 350);
  EXPECT_EQ(t.Project().GetPage(1)->fileName, u"0002.frp");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(t.host.settings.File("0002.frp"))));
  // Read again from disk into a fresh project, which proves that linking the page also saved the
  // project file and did not only change it in memory.
  CMangaProjectView reread;
  bool missing = false;
  ASSERT_TRUE(reread.LoadFile(t.Path("book.frps"), missing));
  EXPECT_EQ(reread.GetPage(1)->fileName, u"0002.frp");
}

TEST(PageAddDialog, AResolutionThatIsNoNumberMakesTheNewPageAtSixHundredDpi) {
  TProject t;
  TFormPageAdd& dialog = t.host.Forms().Get<TFormPageAdd>();
  QTimer::singleShot(0, [&] {
    // Without the project's paper the dialog's own resolution field counts, and "fine" does not
    // parse as a number.
    dialog.CheckBoxProject->setChecked(false);
    dialog.ComboBoxDpi->setEditText(QStringLiteral("fine"));
    dialog.CloseWith(ModalResult::Ok);
  });
  t.window.OpenPage(3);
  ASSERT_EQ(t.documents.newPages.size(), 1u);
  EXPECT_EQ(t.documents.newPages[0].dpi, 600);
}

// A page of its own paper that would be no page is refused in the unit shown; the next good size makes it.
TEST(PageAddDialog, AnOwnPaperThatMakesNoPageIsRefusedInItsUnit) {
  TProject t;
  TFormPageAdd& dialog = t.host.Forms().Get<TFormPageAdd>();
  // Replaces the width with real key presses and then only queues the click on OK. The click opens
  // a message box or closes the dialog, so it has to happen after the running handler has
  // returned.
  const auto typeWidth = [&dialog](const char* text) {
    dialog.EditWidth->selectAll();
    QTest::keyClick(dialog.EditWidth, Qt::Key_Backspace);
    QTest::keyClicks(dialog.EditWidth, QString::fromLatin1(text));
    QTimer::singleShot(0, [&dialog] { QTest::mouseClick(dialog.BitBtnOk, Qt::LeftButton); });
  };
  CModalHandlers modals;
  // The handlers take the modal windows in the order they appear: the dialog, the box that refuses
  // the size, and the dialog once more.
  modals.Then([&](QWidget&) {
    dialog.CheckBoxProject->click();
    ASSERT_TRUE(dialog.EditWidth->isEnabled());
    dialog.ComboBoxX->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    emit dialog.ComboBoxX->activated(1);
    typeWidth("0");
  });
  modals.Then([](QWidget& box) { dynamic_cast<QMessageBox&>(box).accept(); });
  modals.Then([&](QWidget&) { typeWidth("2.54"); });
  t.window.OpenPage(3);
  EXPECT_EQ(modals.Left(), 0);
  ASSERT_EQ(modals.texts.size(), 1);
  // One pixel at 600 dpi is 2.54 / 600 = 0.00423 cm, which rounded up gives the lower limit of
  // 0.0043.
  EXPECT_EQ(modals.texts[0].toStdString(), "「幅」には 0.0043 から 138.68 cm までの数を入力してください");
  // Exactly one page: the refused size of 0 made none.
  ASSERT_EQ(t.documents.newPages.size(), 1u);
  EXPECT_EQ(t.documents.newPages[0].width, 600) << "2.54 cm at 600 dpi";
}

TEST(PageAddDialog, TheFileTabLinksADocumentOfTheProjectFolderWithoutOpeningIt) {
  TProject t;
  CMangaEngine other(nullptr, nullptr);
  other.NewCanvas(40, 40, LayerKind::Bit8);
  CImage32 thumbnail(40, 40);
  thumbnail.Fill(0xFF808080u);
  TDocSaveOption option;
  // The option holds only a pointer, so the thumbnail has to live until the document is saved.
  option.thumbnail = &thumbnail;
  ASSERT_TRUE(SaveFrpDocument(other, t.Path("cover.frp"), option));
  // A document without a thumbnail shows no preview and cannot be chosen.
  ASSERT_TRUE(SaveFrpDocument(other, t.Path("bare.frp"), {}));
  TFormPageAdd& dialog = t.host.Forms().Get<TFormPageAdd>();
  QTimer::singleShot(0, [&] {
    dialog.PageControl->setCurrentIndex(static_cast<int>(TFormPageAdd::Way::File));
    const auto bare = dialog.ListBox->findItems(QStringLiteral("bare.frp"), Qt::MatchExactly);
    ASSERT_EQ(bare.size(), 1);
    dialog.ListBox->setCurrentItem(bare[0]);
    EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
    const auto found = dialog.ListBox->findItems(QStringLiteral("cover.frp"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    dialog.ListBox->setCurrentItem(found[0]);
    EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
    dialog.CloseWith(ModalResult::Ok);
  });
  t.window.OpenPage(1);
  // The page stores the bare file name, without the folder, as the project and its documents share
  // one.
  EXPECT_EQ(t.Project().GetPage(1)->fileName, u"cover.frp");
  EXPECT_TRUE(t.documents.newPages.empty());
  // The host records each page it is asked to open, so an empty list means that the file was
  // linked unopened.
  EXPECT_TRUE(t.documents.opened.empty());
}

TEST(NombreSettings, ShowTheSizesFractionApplyLiveAndCancelRestores) {
  TProject t(true);
  t.Project().GetNombreInfo().size = 10.5;
  t.Project().GetNombreInfo().adjustX = 4;
  // The first page is open: every change is shown on it at once.
  t.documents.engine.SetName(t.Path("0001.frp"));
  // This page has a file, so the host hands out its engine and no dialog comes up to wait for.
  t.window.OpenPage(0);
  TFormProjectExport& dialog = t.host.Forms().Get<TFormProjectExport>();
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dialog.ComboBoxPt->currentText(), QStringLiteral("10.5"));
    // Opening the page may have repainted already, so only the growth from here on is tested.
    const int before = t.documents.repaints;
    dialog.EditInsideMm->setValue(25);
    EXPECT_EQ(t.Project().GetNombreInfo().adjustX, 25);
    EXPECT_GT(t.documents.repaints, before);
    dialog.ComboBoxAlign->setCurrentIndex(3);
    // Setting the index alone does not emit activated; the signal is sent by hand, as a user's
    // choice would send it.
    emit dialog.ComboBoxAlign->activated(3);
    EXPECT_FALSE(dialog.EditInsideMm->isEnabled());
    EXPECT_EQ(t.Project().GetNombreInfo().position, 3);
    dialog.CloseWith(ModalResult::Cancel);
  });
  t.window.FindItem("ManageNombreItem")->trigger();
  // Both fields changed live while the dialog was open, so these values show that Cancel writes
  // the old ones back: 25 to 4 and 3 to 0.
  EXPECT_EQ(t.Project().GetNombreInfo().adjustX, 4);
  EXPECT_EQ(t.Project().GetNombreInfo().position, 0);
  EXPECT_DOUBLE_EQ(t.Project().GetNombreInfo().size, 10.5);
}

// OK stores what was typed or refuses it by name and range: a size keeps its fraction, an edge width is
// a whole number of pixels and "2.5" is never taken as 2, neither live nor on OK.
TEST(NombreSettings, OkKeepsTheTypedSizeAndRefusesAnEdgeOrSizeItCannotStoreAsTyped) {
  // Both objects are held until the end of the test, since the sample's digits are drawn and
  // grabbed while the dialog is open.
  const std::unique_ptr<CDesktopHost> desktop = InstallDesktopHost();
  const auto glyphs = InstallQtGlyphs();
  TProject t(true);
  t.Project().GetNombreInfo().size = 10.0;
  t.Project().GetNombreInfo().edgePixel = 2;
  TFormProjectExport& dialog = t.host.Forms().Get<TFormProjectExport>();
  // Clears the field and types into it key by key, so that the edit's signals come as they do from
  // a user; an empty text is passed through on the way.
  const auto type = [](QComboBox* field, const char* text) {
    QLineEdit& edit = *field->lineEdit();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QString::fromLatin1(text));
  };
  // Queued and not clicked at once, because a refused OK opens a modal box and would keep the
  // running handler from returning.
  const auto pressOk = [&dialog] {
    QTimer::singleShot(0, [&dialog] { QTest::mouseClick(dialog.BitBtnOk, Qt::LeftButton); });
  };
  QImage noEdge;
  QImage fraction;
  int shownWidth = 0;
  int roomWidth = 0;
  CModalHandlers modals;
  modals.Then([&](QWidget&) {
    dialog.CheckBoxEdge->click();
    type(dialog.ComboBoxEdge, "2.5");
    fraction = dialog.PaintBox->grab().toImage();
    // The same sample is grabbed with "2.5" typed and with the edge switched off. The third click
    // switches the edge on again, so that OK has to judge the width.
    dialog.CheckBoxEdge->click();
    noEdge = dialog.PaintBox->grab().toImage();
    dialog.CheckBoxEdge->click();
    type(dialog.ComboBoxPt, "10.5");
    roomWidth = dialog.ComboBoxPt->lineEdit()->width();
    shownWidth = dialog.ComboBoxPt->lineEdit()->fontMetrics().horizontalAdvance(QStringLiteral("10.5"));
    pressOk();
  });
  modals.Then([](QWidget& box) { dynamic_cast<QMessageBox&>(box).accept(); });
  modals.Then([&](QWidget&) {
    EXPECT_EQ(t.Project().GetNombreInfo().edgePixel, 2) << "no third number, not even live";
    // An editable combo box hands its focus to the line edit inside it, so either widget counts as
    // the field.
    EXPECT_TRUE(dialog.focusWidget() == dialog.ComboBoxEdge ||
                dialog.focusWidget() == dialog.ComboBoxEdge->lineEdit())
        << "the field refused takes the focus";
    // The edge is now good and the size is not, so the second refusal has to come from the size
    // field.
    type(dialog.ComboBoxEdge, "4");
    type(dialog.ComboBoxPt, "big");
    pressOk();
  });
  modals.Then([](QWidget& box) { dynamic_cast<QMessageBox&>(box).accept(); });
  modals.Then([&](QWidget&) {
    type(dialog.ComboBoxPt, "10.5");
    pressOk();
  });
  t.window.FindItem("ManageNombreItem")->trigger();
  EXPECT_EQ(modals.Left(), 0);
  ASSERT_EQ(modals.texts.size(), 2);
  EXPECT_TRUE(modals.texts[0].contains(QStringLiteral("1")) &&
              modals.texts[0].contains(QStringLiteral("64 px")))
      << modals.texts[0].toStdString();
  EXPECT_TRUE(modals.texts[1].contains(QStringLiteral("200 pts"))) << modals.texts[1].toStdString();
  // The project started with an edge of 2, so its stored value alone could not tell "2.5" cut down
  // to 2 from "2.5" ignored. A drawn edge would show in the picture.
  EXPECT_EQ(fraction, noEdge) << "a width that OK refuses draws no edge";
  EXPECT_GE(roomWidth, shownWidth) << "the size field shows the whole of 10.5";
  EXPECT_DOUBLE_EQ(t.Project().GetNombreInfo().size, 10.5);
  EXPECT_TRUE(t.Project().GetNombreInfo().edgeEnabled);
  EXPECT_EQ(t.Project().GetNombreInfo().edgePixel, 4);
  // The accepted values must also survive the project file, the fraction of the size included.
  CMangaProjectView reread;
  bool missing = false;
  ASSERT_TRUE(reread.LoadFile(t.Path("book.frps"), missing));
  EXPECT_DOUBLE_EQ(reread.GetNombreInfo().size, 10.5);
  EXPECT_EQ(reread.GetNombreInfo().edgePixel, 4);
}

TEST(NombreSettings, TheSampleIsShownWholeWithTheWidestEdge) {
  const std::unique_ptr<CDesktopHost> desktop = InstallDesktopHost();
  const auto glyphs = InstallQtGlyphs();
  TProject t(true);
  TFormProjectExport& dialog = t.host.Forms().Get<TFormProjectExport>();
  QImage shown;
  QTimer::singleShot(0, [&] {
    dialog.CheckBoxEdge->click();
    QLineEdit& edge = *dialog.ComboBoxEdge->lineEdit();
    // With the old text selected, the first key replaces it.
    edge.selectAll();
    QTest::keyClicks(&edge, QStringLiteral("8"));
    // Lets pending layout and paint events run before the sample is grabbed.
    QApplication::processEvents();
    // A fixed 32-bit format, so that pixel() can be compared with the opaque grey below.
    shown = dialog.PaintBox->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    dialog.CloseWith(ModalResult::Cancel);
  });
  t.window.FindItem("ManageNombreItem")->trigger();
  ASSERT_FALSE(shown.isNull());
  // Around the sample only the panel's grey: no digit or edge runs into the last row or column.
  const QRgb grey = 0xFF808080u;
  // An assertion ends the test at the first wrong pixel, where an expectation would report the
  // whole row.
  for (int x = 0; x < shown.width(); ++x)
    ASSERT_EQ(shown.pixel(x, shown.height() - 1), grey) << "row, x " << x;
  for (int y = 0; y < shown.height(); ++y)
    ASSERT_EQ(shown.pixel(shown.width() - 1, y), grey) << "column, y " << y;
}

TEST(NombreSettings, ThePagesOwnAdjustmentIsLiveAndCancelRestoresThePage) {
  TProject t(true);
  // The menu item works on the selected page, so the selection comes before the trigger.
  t.Project().SetSelectedIndex(0);
  CMangaPage& page = *t.Project().GetPage(0);
  page.nombreAdjustY = 3;
  TFormNombreAdjust& dialog = t.host.Forms().Get<TFormNombreAdjust>();
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dialog.EditUpperMm->value(), 3);
    dialog.EditUpperMm->setValue(-40);
    EXPECT_EQ(page.nombreAdjustY, -40);
    dialog.CloseWith(ModalResult::Cancel);
  });
  // Returns only when the dialog has closed, so the check that follows sees the state after
  // Cancel.
  t.window.FindItem("PageNombrePageAdjustItem")->trigger();
  EXPECT_EQ(page.nombreAdjustY, 3);
  // The same dialog object is shown a second time; after OK the live value stays in the page.
  QTimer::singleShot(0, [&] {
    dialog.EditInsideMm->setValue(7);
    dialog.CloseWith(ModalResult::Ok);
  });
  t.window.FindItem("PageNombrePageAdjustItem")->trigger();
  EXPECT_EQ(page.nombreAdjustX, 7);
}

// A page of a PDF written by the toolkit: the paper in points and the size in points the picture's
// bands cover, from the page's content stream.
struct TPdfPage {
  // A zero that remains means that the entry was not found in the file.
  double paperWidth = 0.0;
  double paperHeight = 0.0;
  int pages = 0;
  double pictureWidth = 0.0;
  double pictureHeight = 0.0;
};

TPdfPage ReadPdf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // Latin-1 turns each byte into one character, so positions found in the text are valid in the
  // bytes too.
  const QString text = QString::fromLatin1(bytes);
  TPdfPage page;
  const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"));
  const QRegularExpressionMatch match = box.match(text);
  if (match.hasMatch()) {
    page.paperWidth = match.captured(1).toDouble();
    page.paperHeight = match.captured(2).toDouble();
  }
  // The word boundary keeps "/Type /Pages", the page tree's own node, out of the count.
  page.pages = static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
  // The content: a page matrix "a 0 0 -a x y cm", then a band each "s 0 0 s 0 y cm" and "w 0 0 -h 0 h cm".
  const QRegularExpression streams(QStringLiteral("/FlateDecode\\s*>>\\s*stream\\r?\\n"));
  for (auto it = streams.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch found = it.next();
    const qsizetype start = found.capturedEnd();
    const qsizetype end = bytes.indexOf("endstream", start);
    QByteArray packed = bytes.mid(start, end - start);
    // qUncompress wants the expected size as four big-endian bytes before the zlib data, and a PDF
    // stream has none. 0x00400000 announces 4 MiB.
    packed.prepend(QByteArray::fromHex("00400000"));
    const QString content = QString::fromLatin1(qUncompress(packed));
    // Takes only matrices without rotation or shear: captures 1 and 2 are the scales, 3 and 4 the
    // offsets.
    const QRegularExpression matrix(QStringLiteral("([-0-9.]+) 0 0 ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) cm"));
    double pageScale = 0.0;
    double bandScale = 0.0;
    for (auto m = matrix.globalMatch(content); m.hasNext();) {
      const QRegularExpressionMatch cm = m.next();
      const double a = cm.captured(1).toDouble();
      const double d = cm.captured(2).toDouble();
      // Only the first mirrored matrix is the page's. A later band as wide as it is high also has
      // d == -a, but with pageScale set it falls through to the picture branch.
      if (pageScale == 0.0 && d == -a) {
        pageScale = a;
      } else if (d == a) {
        bandScale = a;
      } else if (d < 0 && pageScale != 0.0) {
        // The bands lie one below the other: the width is that of a single band, the heights add
        // up. With page scale 0.5, band scale 2 and bands of 100 x 40 and 100 x 30, the picture is
        // 100 wide and 40 + 30 = 70 high.
        page.pictureWidth = pageScale * bandScale * a;
        page.pictureHeight += pageScale * bandScale * -d;
      }
    }
  }
  return page;
}

TEST(ProjectPrint, TheOptionsShowTheA4PaperAndTheCentreMovesThePreview) {
  TProject t;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(t.host.settings.File("out.pdf")));
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  CMangaEngine page(nullptr, nullptr);
  ASSERT_TRUE(page.NewCanvas(2400, 1200, LayerKind::Bit8));
  page.SetDpi(600);
  TFormPrintOut& dialog = t.host.Forms().Get<TFormPrintOut>();
  ASSERT_TRUE(dialog.Setup(page, &printer));
  EXPECT_EQ(dialog.Metrics().dpiX, 600);
  // A4 from its millimetres: 210 x 297 mm at 600 dpi is 4960.63 x 7015.75, whole pixels 4961 x 7016, as
  // the new canvas makes it (the toolkit's own pixels go through whole points: 4958 x 7017). The
  // margin of 10 mm is 236.2 pixels.
  EXPECT_EQ(dialog.LabelPaperX->text(), QStringLiteral("21.0 cm (4961 px)"));
  EXPECT_EQ(dialog.LabelPaperY->text(), QStringLiteral("29.7 cm (7016 px)"));
  EXPECT_EQ(dialog.LabelMarginX->text(), QStringLiteral("1.0 cm (236 px)"));
  EXPECT_EQ(dialog.LabelDpi->text(), QStringLiteral("600 dpi"));
  const QPoint corner = dialog.PagePreviewOrigin();
  dialog.ComboBoxPos->setCurrentIndex(1);
  const QPoint centre = dialog.PagePreviewOrigin();
  // 2400 x 1200 pixels at 600 dpi are 4 x 2 inches, smaller than A4 both ways, so centring moves
  // the origin right and down.
  EXPECT_GT(centre.x(), corner.x());
  EXPECT_GT(centre.y(), corner.y());
  dialog.ComboBoxPos->setCurrentIndex(0);
}

TEST(ProjectPrint, EachPagePrintsAtItsPhysicalSizeIntoThePdf) {
  TProject t;
  // The first page again, 1200 x 600 pixels at 600 dpi on a black ground, so that it is all ink.
  CMangaEngine black(nullptr, nullptr);
  ASSERT_TRUE(black.NewCanvas(1200, 600, LayerKind::Bit8));
  black.SetDpi(600);
  black.GetBackgroundColor() = {0, 0, 0, 255};
  black.SetCheckerBG(false);
  // Replaces the 120 x 60 page after the project was opened. The size measured below therefore
  // also shows that printing reads the file as it is now.
  ASSERT_TRUE(SaveFrpDocument(black, t.Path("0001.frp"), {}));
  const QString pdf = QString::fromStdString(t.host.settings.File("book.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  // Twice the page's resolution: were pixels printed one to one, the picture would come out at
  // half its size.
  printer.setResolution(1200);
  printer.setPageSize(QPageSize(QPageSize::A4));
  TPrinterMetrics metrics;
  // Read after the resolution and the paper are set, since the metrics are taken from the printer
  // as it stands.
  TPrinterMetrics::Read(metrics, printer);
  // One page has a file; the empty pages are left out.
  EXPECT_EQ(t.window.PrintPages(printer, {}, metrics, PrintPosition::UpperLeft), 1);
  const TPdfPage read = ReadPdf(pdf);
  EXPECT_EQ(read.pages, 1);
  // A4 is 210 x 297 mm, that is 595.3 x 841.9 points; the tolerance allows for a paper given in
  // whole points.
  EXPECT_NEAR(read.paperWidth, 595.0, 1.0);
  EXPECT_NEAR(read.paperHeight, 842.0, 1.0);
  // 1200 x 600 pixels at 600 dpi are 2 x 1 inches, 144 x 72 points, on a 1200 dpi printer too.
  EXPECT_NEAR(read.pictureWidth, 144.0, 0.5);
  EXPECT_NEAR(read.pictureHeight, 72.0, 0.5);
}

TEST(ProjectPrint, AProjectWithoutPagesPrintsNothing) {
  TProject t;
  t.Project().SetPageCount(0);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(t.host.settings.File("none.pdf")));
  TPrinterMetrics metrics;
  TPrinterMetrics::Read(metrics, printer);
  EXPECT_EQ(t.window.PrintPages(printer, {}, metrics, PrintPosition::UpperLeft), 0);
  // The printer creates its output file when painting begins, so a missing file shows that no
  // print job was started.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(t.host.settings.File("none.pdf"))));
}

}  // namespace
}  // namespace zenk
