// Printing as the user does it: File > Printer Settings chooses the printer (the desktop's, or a PDF
// file, which is always offered), File > Print shows the print options and prints; the PDF is read
// back by a PDF renderer to see the page drawn where the options put it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "platform/dialog.h"
#include "platform/print_setup.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_steps.h"
#include "ui/project/print_out_win.h"

namespace zenk {
namespace {

constexpr int kRenderDpi = 100;

class PrintCommand : public ::testing::Test {
 protected:
  PrintCommand() {
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
  }
  ~PrintCommand() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
  }

  /// File > Printer Settings with the PDF file chosen from the printer list and its name typed.
  void ChoosePdfFile(const QString& path) {
    frelin_test::CModalSteps steps({[&](QWidget& modal) {
      auto& form = dynamic_cast<TFormPrinterSetup&>(modal);
      const int pdf = form.ComboBoxPrinter->count() - 1;
      form.ComboBoxPrinter->setCurrentIndex(pdf);
      emit form.ComboBoxPrinter->activated(pdf);
      EXPECT_TRUE(form.EditFile->isEnabled());
      form.EditFile->selectAll();
      QTest::keyClick(form.EditFile, Qt::Key_Backspace);
      QTest::keyClicks(form.EditFile, path);
      QTest::mouseClick(form.BitBtnOk, Qt::LeftButton);
    }});
    main->RunCommand("FilePrintSetItem");
    EXPECT_EQ(steps.Left(), 0u);
  }

  /// The first page of `pdf` as the renderer draws it, null when it could not.
  static QImage Render(const QString& pdf) {
    const QString stem = pdf + QStringLiteral("-page");
    QProcess renderer;
    renderer.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, stem});
    if (!renderer.waitForFinished(30000) || renderer.exitCode() != 0) return {};
    return QImage(stem + QStringLiteral(".png"));
  }

  test::TempDir dir;
  TStartup startup;
  std::unique_ptr<TMainForm> main;
};

// The bounding box of the dark pixels.
QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 96) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST_F(PrintCommand, APdfFileChosenInPrinterSettingsReceivesThePageAtItsSizeWhereThePreviewPutsIt) {
  // A page of 1 x 1 inch at 600 dpi with a black square of half an inch a quarter inch in.
  TMDIChild* child = main->NewDocument(600, 600, 600, LayerKind::Bit32, true, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  child->GetEngine().GetLayerAt(0)->GetTile32().FillRect(150, 150, 300, 300, 0xFF000000u);
  const QString pdf = QString::fromStdString(dir.File("page.pdf"));
  ChoosePdfFile(pdf);

  TPrinterMetrics metrics;
  QString printerName;
  for (const bool centre : {false, true}) {
    SCOPED_TRACE(centre ? "centre" : "upper left");
    frelin_test::CModalSteps steps({[&](QWidget& modal) {
      auto& dialog = dynamic_cast<TFormPrintOut&>(modal);
      printerName = dialog.LabelPrinterName->text();
      dialog.ComboBoxPos->setCurrentIndex(centre ? 1 : 0);
      metrics = dialog.Metrics();
      QTest::mouseClick(dialog.BitBtnOk, Qt::LeftButton);
    }});
    main->RunCommand("ActionFilePrint");
    ASSERT_EQ(steps.Left(), 0u);
    EXPECT_EQ(printerName, QStringLiteral("PDF: ") + pdf) << "the print options name the file";
    const QImage page = Render(pdf);
    ASSERT_FALSE(page.isNull()) << "the renderer reads the file";
    // The paper of the printer, at the renderer's resolution.
    EXPECT_NEAR(page.width(), metrics.paperWidthInch * kRenderDpi, 2);
    const QRect ink = InkBox(page);
    EXPECT_NEAR(ink.width(), kRenderDpi / 2, 2) << "half an inch stays half an inch";
    EXPECT_NEAR(ink.height(), kRenderDpi / 2, 2);
    double left = metrics.offsetXInch * kRenderDpi + kRenderDpi / 4.0;
    double top = metrics.offsetYInch * kRenderDpi + kRenderDpi / 4.0;
    if (centre) {
      left = (metrics.offsetXInch + metrics.printableWidthInch / 2) * kRenderDpi - kRenderDpi / 4.0;
      top = (metrics.offsetYInch + metrics.printableHeightInch / 2) * kRenderDpi - kRenderDpi / 4.0;
    }
    EXPECT_NEAR(ink.left(), left, 2);
    EXPECT_NEAR(ink.top(), top, 2);
  }
}

TEST_F(PrintCommand, ThePrinterListAlwaysEndsWithThePdfFileAndAPrintThatCannotStartSaysSo) {
  ASSERT_NE(main->NewDocument(100, 100, 600, LayerKind::Bit8, true, 0xFFFFFFFFu, -1), nullptr);
  int offered = 0;
  frelin_test::CModalSteps list({[&](QWidget& modal) {
    auto& form = dynamic_cast<TFormPrinterSetup&>(modal);
    offered = form.ComboBoxPrinter->count();
    EXPECT_EQ(offered, DesktopPrinters().size() + 1);
    EXPECT_FALSE(form.ComboBoxPrinter->itemText(offered - 1).isEmpty());
    EXPECT_GT(form.ComboBoxPaper->count(), 0);
    form.CloseWith(ModalResult::Cancel);
  }});
  main->RunCommand("FilePrintSetItem");
  EXPECT_EQ(list.Left(), 0u);

  // A file in a folder that does not exist: the print options show it, and OK tells the user.
  const QString pdf = QString::fromStdString(dir.File("gone/page.pdf"));
  ChoosePdfFile(pdf);
  QString told;
  frelin_test::CModalSteps steps({
      [&](QWidget& modal) {
        auto& dialog = dynamic_cast<TFormPrintOut&>(modal);
        QTest::mouseClick(dialog.BitBtnOk, Qt::LeftButton);
      },
      [&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        told = box->text();
        box->accept();
      },
  });
  main->RunCommand("ActionFilePrint");
  EXPECT_EQ(steps.Left(), 0u);
  EXPECT_TRUE(told.contains(pdf)) << told.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommand, TheActiveDocumentPrintsOnePageACopy) {
  ASSERT_NE(main->NewDocument(600, 300, 600, LayerKind::Bit8, true, 0xFFFFFFFFu, -1), nullptr);
  const QString pdf = QString::fromStdString(dir.File("copies.pdf"));
  ChoosePdfFile(pdf);
  frelin_test::CModalSteps steps({[&](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormPrintOut&>(modal);
    dialog.EditNum->setValue(2);
    dialog.CloseWith(ModalResult::Ok);
  }});
  main->RunCommand("ActionFilePrint");
  EXPECT_EQ(steps.Left(), 0u);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(file.readAll());
  // Two copies, each its own job over the same file: the last one stays, one page.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 1);
}

}  // namespace
}  // namespace zenk
