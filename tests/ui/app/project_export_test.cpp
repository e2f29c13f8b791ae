// The project window's PSD export and print through the main window: the folder, the options dialog,
// the numbered files and the progress window, for a book whose first page number is not 1.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMdiArea>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/picture_tools.h"
#include "core/project/manga_project_view.h"
#include "platform/dialog.h"
#include "platform/print_setup.h"
#include "platform/qt_text.h"
#include "support/file_dialog_steps.h"
#include "support/temp_dir.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/dialogs/psd_option_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_handlers.h"
#include "ui/project/project_web_win.h"
#include "ui/project/project_win.h"

namespace zenk {
namespace {

// Counts the times a window is shown.
class CShowCounter final : public QObject {
 public:
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return QObject::eventFilter(watched, event);
  }
};

struct TPsdHeader {
  int width = 0;
  int height = 0;
  int mode = 0;
};

TPsdHeader ReadPsdHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[26] = {};
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return {};
  const auto u16 = [&](int at) { return b[at] << 8 | b[at + 1]; };
  const auto u32 = [&](int at) { return u16(at) << 16 | u16(at + 2); };
  return {u32(18), u32(14), u16(24)};
}

// A book of three 8-bit pages numbered from 998, 80, 90 and 100 pixels wide, opened in the main
// window's project window.
struct TBook {
  TBook() {
    const std::u16string book = Utf8ToWide(dir.File("book")) + u"/";
    EXPECT_TRUE(QDir().mkpath(ToQString(book)));
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(dir.File("out"))));
    CMangaProjectView project;
    project.SetProjectPath(book + u"book.frps");
    project.SetBegin(998);
    project.SetPageCount(3);
    for (std::int32_t i = 0; i < 3; ++i) {
      CMangaEngine page(nullptr, nullptr);
      EXPECT_TRUE(page.NewCanvas(80 + 10 * i, 120, LayerKind::Bit8));
      const std::u16string name = u"p" + Utf8ToWide(std::to_string(i)) + u".frp";
      TDocSaveOption option;
      EXPECT_TRUE(SaveFrpDocument(page, book + name, option));
      project.GetPage(i)->fileName = name;
    }
    EXPECT_TRUE(project.SaveFile());
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    EXPECT_TRUE(main->OpenFile(book + u"book.frps"));
    window = main->ToolWindows().Find<TFormProject>();
    main->Forms().Get<TFormProgress>().installEventFilter(&progress);
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TFormProject* window = nullptr;
  CShowCounter progress;
};

TEST(ProjectExport, ABookFromPage998WritesItsThreePagesUnderTheProgressWindow) {
  TBook t;
  TMainForm& main = *t.main;
  TFormProject* window = t.window;
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetProject().GetBegin(), 998);
  test::TempDir& dir = t.dir;
  CShowCounter& progress = t.progress;

  const QString out = QString::fromStdString(dir.File("out"));
  const auto chooseFolder = [out](QWidget& modal) {
    frelin_test::ChooseFolder(dynamic_cast<QFileDialog&>(modal), out);
  };
  struct TShown {
    int begin = 0, to = 0, min = 0, max = 0, depth = -1;
    bool colorEnabled = false, colorChecked = false, combineEnabled = true, combineChecked = false;
  } shown;
  const auto look = [&shown](TFormPSDOption& dialog) {
    shown = {dialog.UpDownBegin->value(),        dialog.UpDownTo->value(),
             dialog.UpDownBegin->minimum(),      dialog.UpDownTo->maximum(),
             dialog.ComboBoxBpp->currentIndex(), dialog.CheckBoxColor->isEnabled(),
             dialog.CheckBoxColor->isChecked(),  dialog.CheckBoxCombine->isEnabled(),
             dialog.CheckBoxCombine->isChecked()};
  };
  CModalHandlers modals;
  modals.Then(chooseFolder);
  modals.Then([&](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormPSDOption&>(modal);
    look(dialog);
    dialog.CheckBoxColor->setChecked(false);
    dialog.CheckBoxCombine->setChecked(false);
    dialog.CloseWith(ModalResult::Ok);
  });
  window->FindItem("ManageExportPSDItem")->trigger();
  EXPECT_EQ(modals.Left(), 0);
  EXPECT_EQ(shown.begin, 998);
  EXPECT_EQ(shown.to, 1000);
  EXPECT_EQ(shown.min, 998);
  EXPECT_EQ(shown.max, 1000);
  EXPECT_EQ(shown.depth, 1) << "8-bit grey";
  EXPECT_TRUE(shown.colorEnabled);
  EXPECT_TRUE(shown.colorChecked);
  EXPECT_FALSE(shown.combineEnabled);
  EXPECT_TRUE(shown.combineChecked);
  for (const char* name : {"0998.psd", "0999.psd", "1000.psd"}) {
    SCOPED_TRACE(name);
    const TPsdHeader header = ReadPsdHeader(dir.File(std::string("out/") + name));
    EXPECT_EQ(header.height, 120);
    EXPECT_EQ(header.mode, 1) << "greyscale";
  }
  EXPECT_EQ(ReadPsdHeader(dir.File("out/1000.psd")).width, 100);
  EXPECT_EQ(progress.shown, 1);

  // The next run asks before overwriting, and shows the colour choice checked again.
  modals.Then(chooseFolder);
  modals.Then([](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    for (QAbstractButton* button : box.buttons()) {
      if (box.buttonRole(button) == QMessageBox::AcceptRole) return button->click();
    }
  });
  modals.Then([&](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormPSDOption&>(modal);
    look(dialog);
    dialog.CloseWith(ModalResult::Cancel);
  });
  window->FindItem("ManageExportPSDItem")->trigger();
  EXPECT_EQ(modals.Left(), 0);
  EXPECT_TRUE(shown.colorChecked);
  EXPECT_TRUE(shown.combineChecked);
  EXPECT_EQ(progress.shown, 1) << "nothing ran";
  // A document's own save offers the merge again.
  EXPECT_TRUE(main.Forms().Get<TFormPSDOption>().CheckBoxCombine->isEnabled());
}

TEST(ProjectExport, APrintLoadsItsPreviewAndPrintsItsPagesUnderTheProgressWindow) {
  TBook t;
  ASSERT_NE(t.window, nullptr);
  QPrinter& printer = ProgramPrinter();
  const QString pdf = QString::fromStdString(t.dir.File("book.pdf"));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  CModalHandlers modals;
  const auto accept = [](QWidget& modal) { dynamic_cast<CDialog&>(modal).CloseWith(ModalResult::Ok); };
  modals.Then(accept);  // how the pages are merged
  modals.Then(accept);  // the print dialog
  t.window->FindItem("ManageExportPrintItem")->trigger();
  printer.setOutputFormat(QPrinter::NativeFormat);
  EXPECT_EQ(modals.Left(), 0);
  EXPECT_EQ(t.progress.shown, 2) << "the preview's page, then the run";
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 3);
}

// Printing a book into a PDF file keeps each page's own pixels: a page of line art arrives as 1-bit
// images and a grey page as lossless grey ones, in bands of 256 rows, as pdfimages lists them, and the
// PDF renderer draws them back pixel for pixel at the pages' resolution.
TEST(ProjectExport, APrintedBookKeepsLineArtAsOneBitAndGreyAsLosslessGrey) {
  test::TempDir dir;
  const std::u16string book = Utf8ToWide(dir.File("book")) + u"/";
  ASSERT_TRUE(QDir().mkpath(ToQString(book)));
  constexpr std::int32_t kDpi = 100;
  constexpr std::int32_t kWidth = 90;
  constexpr std::int32_t kHeight = 300;  // a band of 256 rows and one of 44
  // The page's grey (255 white) at each point: a frame of ink to find the page by, then line art (a
  // checkerboard of ink) on the first page and steps of grey on the second.
  const auto grey = [](std::int32_t page, std::int32_t x, std::int32_t y) -> std::uint8_t {
    if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 0;
    if (page == 0) return ((x / 3 + y / 5) % 2) != 0 ? 0 : 255;
    return static_cast<std::uint8_t>((x * 7 + y * 3) % 256);
  };
  CMangaProjectView project;
  project.SetProjectPath(book + u"book.frps");
  project.SetPageCount(2);
  for (std::int32_t i = 0; i < 2; ++i) {
    CMangaEngine page(nullptr, nullptr);
    ASSERT_TRUE(page.NewCanvas(kWidth, kHeight, i == 0 ? LayerKind::Bit1 : LayerKind::Bit8));
    page.SetDpi(kDpi);
    CMangaLayer& layer = *page.GetLayerAt(0);
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        if (i == 0) {
          layer.GetTile1().SetPixel(x, y, grey(0, x, y) == 0 ? 1 : 0);
        } else {
          layer.GetTile8().SetPixel(x, y, static_cast<std::uint8_t>(255 - grey(1, x, y)));
        }
      }
    }
    layer.RefreshAll();
    const std::u16string name = u"p" + Utf8ToWide(std::to_string(i)) + u".frp";
    ASSERT_TRUE(SaveFrpDocument(page, book + name, TDocSaveOption{}));
    project.GetPage(i)->fileName = name;
  }
  ASSERT_TRUE(project.SaveFile());
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  ASSERT_TRUE(main.OpenFile(book + u"book.frps"));
  TFormProject* window = main.ToolWindows().Find<TFormProject>();
  ASSERT_NE(window, nullptr);

  QPrinter& printer = ProgramPrinter();
  const QString pdf = QString::fromStdString(dir.File("book.pdf"));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  CModalHandlers modals;
  const auto accept = [](QWidget& modal) { dynamic_cast<CDialog&>(modal).CloseWith(ModalResult::Ok); };
  modals.Then(accept);  // how the pages are merged
  modals.Then(accept);  // the print dialog
  window->FindItem("ManageExportPrintItem")->trigger();
  printer.setOutputFormat(QPrinter::NativeFormat);
  ASSERT_EQ(modals.Left(), 0);

  // page, num, type, width, height, color, comp, bpc, enc: each page's two bands.
  int status = 0;
  const std::string list = test::Run("pdfimages -list '" + pdf.toStdString() + "'", &status);
  ASSERT_EQ(status, 0);
  std::vector<std::string> rows;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string page, num, type, width, height, color, comp, bpc, enc;
    if (words >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc && page != "page")
      rows.push_back(page + " " + width + "x" + height + " " + color + " " + bpc + " " + enc);
  }
  const std::vector<std::string> expected = {"1 90x256 gray 1 image", "1 90x44 gray 1 image",
                                             "2 90x256 gray 8 image", "2 90x44 gray 8 image"};
  EXPECT_EQ(rows, expected) << list;

  // Each page rendered at the printer's resolution, where its pixels are whole blocks of device pixels
  // that start on a device pixel, found by its frame: the middle of every block as on the page.
  const int device = printer.resolution();
  const int block = device / kDpi;
  ASSERT_GE(block, 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::string stem = dir.File("sheet-" + std::to_string(i));
    const std::string area = " -x 0 -y 0 -W " + std::to_string((kWidth + kDpi) * block) + " -H " +
                             std::to_string((kHeight + kDpi) * block);
    test::Run("pdftoppm -r " + std::to_string(device) + area + " -gray -f " + std::to_string(i + 1) + " -l " +
                  std::to_string(i + 1) + " -singlefile '" + pdf.toStdString() + "' '" + stem + "'",
              &status);
    ASSERT_EQ(status, 0);
    const QImage sheet(QString::fromStdString(stem + ".pgm"));
    ASSERT_FALSE(sheet.isNull());
    QPoint corner(-1, -1);
    for (int y = 0; y < sheet.height() && corner.x() < 0; ++y) {
      for (int x = 0; x < sheet.width(); ++x) {
        if (qGray(sheet.pixel(x, y)) < 128) {
          corner = QPoint(x, y);
          break;
        }
      }
    }
    ASSERT_GE(corner.x(), 0) << "the page is on the sheet";
    ASSERT_LE(corner.x() + kWidth * block, sheet.width());
    ASSERT_LE(corner.y() + kHeight * block, sheet.height());
    int wrong = 0;
    int worst = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        const QPoint middle = corner + QPoint(x * block + block / 2, y * block + block / 2);
        const int difference = std::abs(qGray(sheet.pixel(middle)) - grey(i, x, y));
        wrong += difference > 0 ? 1 : 0;
        worst = std::max(worst, difference);
      }
    }
    EXPECT_EQ(wrong, 0) << "worst " << worst;
  }
}

// Web export with the finished frame cut out, through the project window: each page of a one-bit book
// drawn with its comic guide is cut to the guide's outer frame taken from the page's centre, then fitted
// to the box; a page whose guide is open (two pages) fits a box twice as wide.
TEST(ProjectExport, TheWebExportCutsEachPageToItsFinishedFrame) {
  test::TempDir dir;
  const std::u16string book = Utf8ToWide(dir.File("book")) + u"/";
  ASSERT_TRUE(QDir().mkpath(ToQString(book)));
  const QString out = QString::fromStdString(dir.File("web"));
  ASSERT_TRUE(QDir().mkpath(out));
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  // The doujin guide: outer frame 18.2 x 25.7 cm, 3 mm cut, on pages of 10 dpi. Ink in the middle and
  // in a corner that lies outside the frame.
  struct TPage {
    std::int32_t width, height, paper;
  };
  const TPage pages[] = {{90, 120, 1}, {160, 120, 3}};
  CMangaProjectView project;
  project.SetProjectPath(book + u"book.frps");
  project.SetBegin(1);
  project.SetPageCount(2);
  for (std::int32_t i = 0; i < 2; ++i) {
    TMDIChild* child = main.NewDocument(pages[i].width, pages[i].height, 10, LayerKind::Bit1, false,
                                        0xFFFFFFFFu, pages[i].paper);
    ASSERT_NE(child, nullptr);
    CImageTile1& ink = child->GetEngine().GetLayerAt(0)->GetTile1();
    for (std::int32_t y = 0; y < 6; ++y) {
      for (std::int32_t x = 0; x < 6; ++x) {
        ink.SetPixel(pages[i].width / 2 - 3 + x, pages[i].height / 2 - 3 + y, 1);
        ink.SetPixel(x, y, 1);
      }
    }
    child->GetEngine().GetLayerAt(0)->RefreshAll();
    const std::u16string name = u"p" + Utf8ToWide(std::to_string(i)) + u".frp";
    ASSERT_TRUE(child->SaveToFile(book + name));
    project.GetPage(i)->fileName = name;
    child->MarkCloseConfirmed();
  }
  main.MdiArea().closeAllSubWindows();
  ASSERT_TRUE(project.SaveFile());
  ASSERT_TRUE(main.OpenFile(book + u"book.frps"));
  TFormProject* window = main.ToolWindows().Find<TFormProject>();
  ASSERT_NE(window, nullptr);
  CModalHandlers modals;
  modals.Then([out](QWidget& modal) { frelin_test::ChooseFolder(dynamic_cast<QFileDialog&>(modal), out); });
  modals.Then([](QWidget& modal) {
    auto& web = dynamic_cast<TFormProjectWeb&>(modal);
    EXPECT_TRUE(web.CheckBoxCut->isChecked());
    web.CloseWith(ModalResult::Ok);
  });
  window->FindItem("ManageExportWebItem")->trigger();
  EXPECT_EQ(modals.Left(), 0);
  // Frames of 71 x 101 and 144 x 101 pixels (36.7 cm wide), fitted to 512 x 512 and to 1024 x 512.
  const struct {
    const char* file;
    int width;
  } kCut[] = {{"0001.png", 359}, {"0002.png", 729}};
  for (const auto& c : kCut) {
    SCOPED_TRACE(c.file);
    const QImage image(out + QLatin1Char('/') + QLatin1String(c.file));
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.isGrayscale());
    EXPECT_EQ(image.height(), 512);
    EXPECT_EQ(image.width(), c.width);
    EXPECT_LT(qGray(image.pixel(image.width() / 2, image.height() / 2)), 64) << "the middle's ink";
    EXPECT_EQ(qGray(image.pixel(1, 1)), 255) << "the corner outside the frame";
  }
}

// A page whose file cannot be read is left out of every output run, which names it after the run in one
// wording, whether the run printed or wrote PSD or web files; the other pages are still output.
TEST(ProjectExport, EveryOutputRunNamesThePageItCouldNotReadAlikeAndOutputsTheRest) {
  TBook t;
  ASSERT_NE(t.window, nullptr);
  const std::string broken = t.dir.File("book/p1.frp");
  std::ofstream(broken, std::ios::binary | std::ios::trunc) << "not a document";
  const QString out = QString::fromStdString(t.dir.File("out"));
  const auto chooseFolder = [out](QWidget& modal) {
    frelin_test::ChooseFolder(dynamic_cast<QFileDialog&>(modal), out);
  };
  const auto accept = [](QWidget& modal) { dynamic_cast<CDialog&>(modal).CloseWith(ModalResult::Ok); };
  const auto told = [](QWidget& modal) { dynamic_cast<QMessageBox&>(modal).accept(); };
  QStringList messages;
  const auto run = [&](const char* item, std::initializer_list<CModalHandlers::THandler> steps) {
    CModalHandlers modals;
    for (const auto& step : steps) modals.Then(step);
    t.window->FindItem(item)->trigger();
    EXPECT_EQ(modals.Left(), 0) << item;
    messages << (modals.texts.isEmpty() ? QString() : modals.texts.back());
  };
  run("ManageExportPSDItem", {chooseFolder, accept, told});
  EXPECT_TRUE(QFile::exists(out + QStringLiteral("/0998.psd")));
  EXPECT_FALSE(QFile::exists(out + QStringLiteral("/0999.psd")));
  EXPECT_TRUE(QFile::exists(out + QStringLiteral("/1000.psd")));
  run("ManageExportWebItem", {chooseFolder, accept, told});
  EXPECT_TRUE(QFile::exists(out + QStringLiteral("/0998.png")));
  EXPECT_FALSE(QFile::exists(out + QStringLiteral("/0999.png")));
  QPrinter& printer = ProgramPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(t.dir.File("book.pdf")));
  run("ManageExportPrintItem", {accept, accept, told});
  printer.setOutputFormat(QPrinter::NativeFormat);
  ASSERT_EQ(messages.size(), 3);
  EXPECT_TRUE(messages[0].contains(QString::fromStdString(broken))) << messages[0].toStdString();
  EXPECT_FALSE(messages[0].contains(QStringLiteral("p0.frp")));
  EXPECT_EQ(messages[1], messages[0]);
  EXPECT_EQ(messages[2], messages[0]);
}

// The folder chooser of both exports opens over the project window that asked for it.
TEST(ProjectExport, TheFolderChooserOpensOverTheProjectWindow) {
  TBook t;
  ASSERT_NE(t.window, nullptr);
  t.main->show();
  const QRect screen = t.main->screen()->availableGeometry();
  for (const char* item : {"ManageExportPSDItem", "ManageExportWebItem"}) {
    SCOPED_TRACE(item);
    // Shown away from the screen's corner, with room around it for the chooser.
    t.window->ShowFrame(true);
    t.window->PlaceFrame(screen.center() - QPoint(100, 100), QSize(200, 200));
    QApplication::processEvents();
    const QRect owner = t.window->FrameGeometry();
    QRect shown;
    CModalHandlers modals;
    modals.Then([&shown](QWidget& modal) {
      shown = modal.frameGeometry();
      dynamic_cast<QDialog&>(modal).reject();
    });
    t.window->FindItem(item)->trigger();
    EXPECT_EQ(modals.Left(), 0);
    ASSERT_TRUE(screen.contains(shown)) << "the screen is large enough for the chooser";
    EXPECT_LE(std::abs(shown.center().x() - owner.center().x()), 2) << shown.x() << " for " << owner.x();
    EXPECT_LE(std::abs(shown.center().y() - owner.center().y()), 2) << shown.y() << " for " << owner.y();
  }
}

}  // namespace
}  // namespace zenk
