// File > Print: the print dialog for the active document, then one page a copy on the printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

#include "core/base/text_convert.h"
#include "platform/dialog.h"
#include "platform/print_setup.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/project/print_out_win.h"

namespace zenk {
namespace {

TEST(PrintCommand, TheActiveDocumentPrintsOnePageACopy) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  ASSERT_NE(main.NewDocument(600, 300, 600, LayerKind::Bit8, true, 0xFFFFFFFFu, -1), nullptr);
  QPrinter& printer = ProgramPrinter();
  const QString pdf = QString::fromStdString(dir.File("page.pdf"));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  QTimer::singleShot(0, [] {
    if (auto* dialog = dynamic_cast<TFormPrintOut*>(QApplication::activeModalWidget())) {
      dialog->findChild<QSpinBox*>(QStringLiteral("EditNum"))->setValue(2);
      dialog->CloseWith(ModalResult::Ok);
    }
  });
  main.RunCommand("ActionFilePrint");
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(file.readAll());
  // Two copies, each its own job over the same file: the last one stays, one page.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 1);
  printer.setOutputFormat(QPrinter::NativeFormat);
}

}  // namespace
}  // namespace zenk
