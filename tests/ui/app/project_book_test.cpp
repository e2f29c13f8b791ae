// A book made as a user makes one, through the main window: New Project and its dialog, a page made
// from the page add dialog, pages inserted and deleted from the project window's menu, the project
// closed and opened again from its file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/base/text_convert.h"
#include "core/engine/manga_compositor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_overlay.h"
#include "core/engine/merge_option.h"
#include "core/project/manga_project_view.h"
#include "core/raster/pixel/image32.h"
#include "platform/desktop_host.h"
#include "platform/dialog.h"
#include "platform/qt_font_host.h"
#include "platform/qt_text.h"
#include "support/file_dialog_steps.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_handlers.h"
#include "ui/project/new_project_win.h"
#include "ui/project/page_add_win.h"
#include "ui/project/project_delete_win.h"
#include "ui/project/project_insert_win.h"
#include "ui/project/project_win.h"

namespace zenk {
namespace {

// Drives the main window through its own commands while queued handlers answer the modal windows
// each command opens. Accept is the usual answer: it fills the expected dialog and closes it with
// OK, or records a failure and rejects the wrong one so that the command can return. The
// ProjectBook fixture gives each test a main window and a book folder in a temporary directory,
// and its Trigger runs an item of the project window. Handlers must be queued before the command
// runs, in the order the windows will open, and the tests then check the project, the files and
// the open page.
template <class Dialog>
void Accept(QWidget& modal, const std::function<void(Dialog&)>& fill) {
  auto* dialog = dynamic_cast<Dialog*>(&modal);
  if (dialog == nullptr) {
    ADD_FAILURE() << "unexpected window " << modal.objectName().toStdString();
    if (auto* other = qobject_cast<QDialog*>(&modal)) other->reject();
    return;
  }
  fill(*dialog);
  dialog->CloseWith(ModalResult::Ok);
}

// Tests assert that the window pointer is not null before they call Trigger, which uses it
// unchecked. It is borrowed from the main window's tool windows and must not be deleted here.
class ProjectBook : public ::testing::Test {
 protected:
  ProjectBook() {
    // A constructor cannot use the ASSERT macros, because they return from the function, so a
    // failed folder is only recorded and the test body still runs.
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(dir.File("book"))));
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(1000, 700);
    main->show();
    window = main->ToolWindows().Find<TFormProject>();
  }
  ~ProjectBook() override {
    // Children are marked before they are closed, as in the middle of the first test. No handler
    // is queued at this point to answer a question.
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }
  void Trigger(const char* item) {
    QAction* action = window->FindItem(item);
    // A missing item ends Trigger only, not the test that called it; the failure is recorded under
    // the item's name and the test goes on.
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    // Delivers events that the action posted, so that a caller can check the result as soon as
    // Trigger returns.
    QApplication::processEvents();
  }
  std::u16string Path() { return Utf8ToWide(dir.File("book/book.frps")); }

  // Member order matters. The desktop host, the glyphs and the folder are set up before the
  // constructor body makes the main window, and as members are destroyed in reverse, the main
  // window goes first while all three still exist.
  std::unique_ptr<CDesktopHost> desktop = InstallDesktopHost();
  decltype(InstallQtGlyphs()) glyphs = InstallQtGlyphs();
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TFormProject* window = nullptr;
};

TEST_F(ProjectBook, ABookMadeInsertedIntoAndCutDownOpensAgainWhole) {
  ASSERT_NE(window, nullptr);
  CMangaProjectView& project = window->GetProject();
  {
    // Each step has its own handler queue in its own block. Left() at zero afterwards proves that
    // every expected window did open; the dialog comes first and the file chooser second.
    CModalHandlers modal;
    modal.Then([](QWidget& w) {
      Accept<TFormNewProject>(w, [](TFormNewProject& d) {
        d.ComboBoxPageNum->setEditText(QStringLiteral("4"));
        d.ComboBoxPageBegin->setEditText(QStringLiteral("1"));
        // Index 0 in both unit lists makes the sizes below count as pixels: 300 is expected back
        // as a paper width of 300, with no conversion through the 350 dpi.
        d.ComboBoxX->setCurrentIndex(0);
        d.ComboBoxY->setCurrentIndex(0);
        d.EditWidth->setText(QStringLiteral("300"));
        d.EditHeight->setText(QStringLiteral("420"));
        d.ComboBoxDpi->setEditText(QStringLiteral("350"));
        // Index 1 is the 8-bit layer kind, which the Is8bpp check on the created page relies on.
        d.ComboBoxLayer->setCurrentIndex(1);
      });
    });
    const QString path = QString::fromStdString(dir.File("book/book.frps"));
    modal.Then([path](QWidget& w) {
      auto* files = qobject_cast<QFileDialog*>(&w);
      ASSERT_NE(files, nullptr);
      frelin_test::ChooseFile(*files, path);
    });
    main->RunCommand("ActionFileProject");
    EXPECT_EQ(modal.Left(), 0);
  }
  ASSERT_EQ(project.GetPageCount(), 4);
  EXPECT_EQ(project.GetProjectPath(), Path());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.File("book/book.frps"))));
  EXPECT_EQ(project.GetPaperWidthPixels(), 300);
  EXPECT_EQ(project.GetDpi(), 350);

  // The second page from the page add dialog's new-page tab, under the name it proposes.
  project.SetSelectedIndex(1);
  {
    CModalHandlers modal;
    modal.Then([](QWidget& w) {
      Accept<TFormPageAdd>(
          w, [](TFormPageAdd& d) { EXPECT_EQ(d.EditFilename->text(), QStringLiteral("0002")); });
    });
    Trigger("PageCreateItem");
    EXPECT_EQ(modal.Left(), 0);
  }
  ASSERT_EQ(project.GetPage(1)->fileName, u"0002.frp");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(dir.File("book/0002.frp"))));
  TMDIChild* page = main->GetActiveChild();
  ASSERT_NE(page, nullptr) << "the new page opens";
  EXPECT_EQ(page->GetEngine().GetWidth(), 300);
  EXPECT_EQ(page->GetEngine().GetHeight(), 420);
  EXPECT_EQ(page->GetEngine().GetDpi(), 350);
  ASSERT_NE(page->GetEngine().GetLayerAt(0), nullptr);
  EXPECT_TRUE(page->GetEngine().GetLayerAt(0)->Is8bpp()) << "the layer kind chosen for the project";

  // Two blank pages before the first, then the new third page deleted again.
  project.SetSelectedIndex(0);
  {
    CModalHandlers modal;
    modal.Then([](QWidget& w) {
      Accept<TFormProjectInsert>(w, [](TFormProjectInsert& d) { d.EditNum->setValue(2); });
    });
    Trigger("PageInsertItem");
  }
  ASSERT_EQ(project.GetPageCount(), 6);
  EXPECT_EQ(project.GetPage(3)->fileName, u"0002.frp") << "the made page is now page 4";
  project.SetSelectedIndex(1);
  {
    CModalHandlers modal;
    modal.Then([](QWidget& w) {
      Accept<TFormProjectDelete>(w, [](TFormProjectDelete& d) { d.EditNum->setValue(1); });
    });
    Trigger("PageRemoveItem");
  }
  ASSERT_EQ(project.GetPageCount(), 5);
  EXPECT_EQ(project.GetPage(2)->fileName, u"0002.frp") << "the made page is now page 3";
  EXPECT_EQ(project.GetPageNumber(2), 3);

  for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
  main->MdiArea().closeAllSubWindows();
  // The project is emptied before it is opened again, so what is checked below has to come from
  // the file and not from what was still in memory.
  Trigger("ManageCloseItem");
  EXPECT_TRUE(project.IsEmpty());

  ASSERT_TRUE(main->OpenFile(Path()));
  ASSERT_EQ(project.GetPageCount(), 5);
  for (std::int32_t i = 0; i < 5; ++i) {
    // Only index 2 ever got a document. The four blank pages must come back as places without one,
    // not be dropped or taken as made.
    EXPECT_EQ(project.GetPage(i)->IsCreated(), i == 2) << i;
  }
  EXPECT_EQ(project.GetPage(2)->width, 300);
  EXPECT_EQ(project.GetPage(2)->height, 420);
  EXPECT_EQ(project.GetPage(2)->dpi, 350);
  EXPECT_EQ(project.GetPaperWidthPixels(), 300);
  EXPECT_EQ(project.GetPaperHeightPixels(), 420);
}

TEST_F(ProjectBook, AHandWrittenFileOpensWithEachElementAndADamagedOneSaysSo) {
  {
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before OpenFile reads it.
    std::ofstream(dir.File("book/book.frps"), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Project begin=\"2\" dir=\"1\" nombre=\"false\" width=\"18.2\" height=\"25.7\" unitx=\"1\" "
           "unity=\"1\" dpi=\"600\" type=\"-1\" nombreFont=\"Serif\" nombrePos=\"1\" nombreSize=\"10.5\" "
           "nombreAdjustX=\"3\" nombreAdjustY=\"-2\" nombreEdgeEnabled=\"true\" nombreEdgePixel=\"4\">\n"
           "    <Page filename=\"\" spread=\"true\" nombrePos=\"2\" nombreAdjustX=\"1\" nombreAdjustY=\"5\" "
           "nombreDisabled=\"true\" />\n"
           "    <Page filename=\"\" spread=\"maybe\" nombrePos=\"-1\" nombreAdjustX=\"0\" "
           "nombreAdjustY=\"0\" "
           "nombreDisabled=\"false\" />\n"
           "</Project>\n";
  }
  ASSERT_TRUE(main->OpenFile(Path()));
  const CMangaProjectView& project = window->GetProject();
  ASSERT_EQ(project.GetPageCount(), 2);
  EXPECT_EQ(project.GetBegin(), 2);
  EXPECT_EQ(project.GetDir(), 1);
  EXPECT_FALSE(project.GetNombre());
  // 18.2 x 25.7 cm at 600 dpi is 4299.21 x 6070.87 pixels: a paper's nearest whole pixels.
  EXPECT_EQ(project.GetPaperWidthPixels(), 4299);
  // The height is what tells rounding from cutting off: 6070.87 would be cut to 6070, whereas the
  // width gives 4299 either way.
  EXPECT_EQ(project.GetPaperHeightPixels(), 6071);
  // The number's settings are read and kept even though the file turns numbering off with
  // nombre="false".
  const CMangaNombreInfo& nombre = project.GetNombreInfo();
  EXPECT_EQ(nombre.font, u"Serif");
  EXPECT_EQ(nombre.position, 1);
  EXPECT_EQ(nombre.size, 10.5);
  EXPECT_EQ(nombre.adjustX, 3);
  EXPECT_EQ(nombre.adjustY, -2);
  EXPECT_TRUE(nombre.edgeEnabled);
  EXPECT_EQ(nombre.edgePixel, 4);
  EXPECT_TRUE(project.GetPage(0)->spread);
  EXPECT_EQ(project.GetPage(0)->nombrePosition, 2);
  EXPECT_EQ(project.GetPage(0)->nombreAdjustY, 5);
  EXPECT_TRUE(project.GetPage(0)->nombreDisabled);
  // The file says spread="maybe" here. A value that is neither true nor false reads as false and
  // does not stop the file from opening.
  EXPECT_FALSE(project.GetPage(1)->spread);
  EXPECT_EQ(project.GetRow(0), project.GetRow(1)) << "a book from page 2 starts with a pair";

  // The text breaks off inside a tag, before the attribute has its value, so it is not well-formed
  // XML.
  std::ofstream(dir.File("book/broken.frps"), std::ios::binary) << "<Project begin=\"1\"><Page filename=";
  CModalHandlers modal;
  modal.Then([](QWidget& w) {
    if (auto* box = qobject_cast<QMessageBox*>(&w)) box->accept();
  });
  EXPECT_FALSE(main->OpenFile(Utf8ToWide(dir.File("book/broken.frps"))));
  // Exactly one message is allowed, and it must name the file; OpenFile has to return false as
  // well as tell the user.
  ASSERT_EQ(modal.texts.size(), 1);
  EXPECT_TRUE(modal.texts[0].contains(QStringLiteral("broken.frps"))) << modal.texts[0].toStdString();
}

TEST_F(ProjectBook, ANumberedBookPutsThePageNumberInsideTheFrameOfANewPage) {
  ASSERT_NE(window, nullptr);
  CMangaProjectView& project = window->GetProject();
  {
    CModalHandlers modal;
    modal.Then([](QWidget& w) {
      Accept<TFormNewProject>(w, [](TFormNewProject& d) {
        d.ComboBoxPageNum->setEditText(QStringLiteral("2"));
        d.CheckBoxNombre->setChecked(true);
        // The paper size is left as the dialog offers it, since the test needs a paper that brings
        // a comic guide. At 100 dpi a length in cm becomes pixels as cm / 2.54 * 100.
        d.ComboBoxDpi->setEditText(QStringLiteral("100"));
      });
    });
    const QString path = QString::fromStdString(dir.File("book/book.frps"));
    modal.Then([path](QWidget& w) {
      auto* files = qobject_cast<QFileDialog*>(&w);
      ASSERT_NE(files, nullptr);
      frelin_test::ChooseFile(*files, path);
    });
    main->RunCommand("ActionFileProject");
  }
  ASSERT_EQ(project.GetPageCount(), 2);
  ASSERT_TRUE(project.GetNombre());
  project.SetSelectedIndex(0);
  {
    CModalHandlers modal;
    // Nothing is filled in, so the page is made just as the dialog proposes it.
    modal.Then([](QWidget& w) { Accept<TFormPageAdd>(w, [](TFormPageAdd&) {}); });
    Trigger("PageCreateItem");
  }
  const CMangaPage& made = *project.GetPage(0);
  ASSERT_TRUE(made.IsCreated());
  ASSERT_TRUE(made.hasComicGuide) << "the manga paper brings its frame";
  TMDIChild* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  ASSERT_EQ(engine.GetOverlay().GetCount(), 1);
  const COverlayImage& number = *engine.GetOverlay().GetAt(0);
  const std::int32_t w = number.GetTile().GetWidth();
  const std::int32_t h = number.GetTile().GetHeight();
  // Centred, its foot on the bottom edge of the frame, which is centred on the page.
  const double frameBottom = engine.GetHeight() / 2 + made.comic.outerHeight / 2.54 * 100 / 2;
  EXPECT_NEAR(number.GetX(), engine.GetWidth() / 2 - w / 2, 1);
  // GetY is the top of the number's image, so adding its height gives the foot. The frame's half
  // height is added to the page's middle: an outer height of 25.4 cm would be 1000 pixels, putting
  // the edge 500 below the middle. The tolerance takes up the fractions lost in whole-pixel
  // positions.
  EXPECT_NEAR(number.GetY() + h, frameBottom, 1.5);
  // The number is part of the picture that exports and prints.
  CImage32 picture(engine.GetWidth(), engine.GetHeight());
  ASSERT_TRUE(engine.GetRaster().MergeToImage32(picture, TMangaMergeOption{}, {}));
  int ink = 0;
  // Only the number's own box is searched, so ink elsewhere on the page cannot satisfy the check.
  // The low byte is one colour channel, and a value under 128 counts as dark.
  for (std::int32_t y = number.GetY(); y < number.GetY() + h; ++y) {
    for (std::int32_t x = number.GetX(); x < number.GetX() + w; ++x)
      ink += (picture.GetPixel(x, y) & 0xFF) < 128;
  }
  EXPECT_GT(ink, 0);
}

// What is typed into the number lists is what the book gets ("3" pages, not the list's 31), and an A4
// paper of 21.0 x 29.7 cm at 600 dpi is the page of 4961 x 7016 pixels that the new canvas makes.
TEST_F(ProjectBook, TypedNumbersAreTakenAsTypedAndAnA4PageIsTheNewCanvasPage) {
  ASSERT_NE(window, nullptr);
  CMangaProjectView& project = window->GetProject();
  // Types with key events instead of setEditText, so that any completion by the list takes part as
  // it would for a user. The old text is cleared first, and the text the list then holds is
  // returned, which would show a "3" that had been completed to a longer entry.
  const auto type = [](QComboBox* list, const char* text) {
    QLineEdit* edit = list->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromLatin1(text));
    return list->currentText().toStdString();
  };
  std::string pages;
  std::string first;
  CModalHandlers modal;
  modal.Then([&](QWidget& w) {
    Accept<TFormNewProject>(w, [&](TFormNewProject& d) {
      pages = type(d.ComboBoxPageNum, "3");
      first = type(d.ComboBoxPageBegin, "1");
      d.EditWidth->setText(QStringLiteral("21.0"));
      // QLineEdit::setText does not emit textEdited, which only a user's edit does, so the signal
      // is sent by hand for the dialog to react as if the size had been typed.
      emit d.EditWidth->textEdited(d.EditWidth->text());
      d.EditHeight->setText(QStringLiteral("29.7"));
      emit d.EditHeight->textEdited(d.EditHeight->text());
      // Read while the dialog is still open. 21.0 / 2.54 * 600 is 4960.63 and 29.7 / 2.54 * 600 is
      // 7015.75, both rounded up. The unit and resolution are not set here, so the test relies on
      // the dialog showing cm and 600.
      EXPECT_EQ(d.StatusBar->currentMessage().toStdString(), "4961 * 7016 pixel");
    });
  });
  const QString path = QString::fromStdString(dir.File("book/book.frps"));
  modal.Then([path](QWidget& w) { frelin_test::ChooseFile(dynamic_cast<QFileDialog&>(w), path); });
  main->RunCommand("ActionFileProject");
  EXPECT_EQ(modal.Left(), 0);
  EXPECT_EQ(pages, "3");
  EXPECT_EQ(first, "1");
  EXPECT_EQ(project.GetPageCount(), 3);
  EXPECT_EQ(project.GetBegin(), 1);
  EXPECT_EQ(project.GetPaperWidthPixels(), 4961);
  EXPECT_EQ(project.GetPaperHeightPixels(), 7016);

  project.SetSelectedIndex(0);
  // The same queue is used again, which works because the check above found it empty.
  modal.Then([](QWidget& w) { Accept<TFormPageAdd>(w, [](TFormPageAdd&) {}); });
  Trigger("PageCreateItem");
  EXPECT_EQ(modal.Left(), 0);
  TMDIChild* page = main->GetActiveChild();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetEngine().GetWidth(), 4961);
  EXPECT_EQ(page->GetEngine().GetHeight(), 7016);
}

// A number the project cannot take is refused by its field's name and range, and no project is made.
TEST_F(ProjectBook, NumbersTypedBadlyIntoTheNewProjectAreRefusedByNameAndMakeNoBook) {
  ASSERT_NE(window, nullptr);
  // Each row names the field by its object name, then gives the text typed and the whole message
  // expected. The rows cover fractions, no text, a word, zero, a negative number and values too
  // large, such as 10000 where 9999 is the most.
  const struct {
    const char* field;
    const char* text;
    const char* told;
  } kCases[] = {
      {"ComboBoxPageNum", "2.5", "Page Num: enter a number from 0 to 9999."},
      {"ComboBoxPageNum", "", "Page Num: enter a number from 0 to 9999."},
      {"ComboBoxPageNum", "10000", "Page Num: enter a number from 0 to 9999."},
      {"ComboBoxPageBegin", "one", "Begin Page: enter a number from -9999 to 9999."},
      {"EditWidth", "0", "Width: enter a number from 0.0043 to 138.68 cm."},
      {"EditHeight", "-3", "Height: enter a number from 0.0043 to 138.68 cm."},
      {"EditWidth", "1e9", "Width: enter a number from 0.0043 to 138.68 cm."},
      {"ComboBoxDpi", "0", "Resolution: enter a number from 1 to 9600."},
      {"ComboBoxDpi", "600.5", "Resolution: enter a number from 1 to 9600."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    // A new queue for each case, so its texts hold the messages of that case alone.
    CModalHandlers modal;
    modal.Then([&c](QWidget& w) {
      auto& d = dynamic_cast<TFormNewProject&>(w);
      // The dialog shows what the last showing left; each case starts from good numbers.
      d.ComboBoxPageNum->setEditText(QStringLiteral("4"));
      d.ComboBoxPageBegin->setEditText(QStringLiteral("1"));
      d.ComboBoxDpi->setEditText(QStringLiteral("600"));
      // The name may belong to a plain line edit or to a combo box; for the latter the keys go to
      // the line edit inside it.
      QWidget* field = d.findChild<QWidget*>(QString::fromLatin1(c.field));
      QLineEdit* edit = qobject_cast<QLineEdit*>(field);
      if (edit == nullptr) edit = qobject_cast<QComboBox*>(field)->lineEdit();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, QString::fromLatin1(c.text));
      // The click waits until this handler has returned. It opens the refusal box, which the next
      // handler must answer, and clicking directly would run that box inside this handler. The
      // real button is pressed here, where Accept would call CloseWith.
      QTimer::singleShot(0, [&d] { QTest::mouseClick(d.BitBtnOk, Qt::LeftButton); });
    });
    // The refusal, then the dialog kept open; anything else (the file dialog of a project about to be
    // made) is a failure, and is cancelled.
    modal.Then([](QWidget& w) {
      if (auto* box = qobject_cast<QMessageBox*>(&w)) return box->accept();
      ADD_FAILURE() << "no refusal but " << w.objectName().toStdString();
      if (auto* other = qobject_cast<QDialog*>(&w)) other->reject();
    });
    // After the refusal the dialog is the open modal window again and takes the third handler.
    // Rejecting it lets RunCommand return.
    modal.Then([](QWidget& w) {
      if (auto* dialog = qobject_cast<QDialog*>(&w)) dialog->reject();
    });
    main->RunCommand("ActionFileProject");
    EXPECT_EQ(modal.Left(), 0);
    // Three windows are handled but only the message box leaves a text, so a size of 1 means one
    // refusal.
    ASSERT_EQ(modal.texts.size(), 1);
    EXPECT_EQ(modal.texts[0].toStdString(), c.told);
    EXPECT_EQ(window->GetProject().GetPageCount(), 0);
  }
}

}  // namespace
}  // namespace zenk
