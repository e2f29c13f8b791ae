#include "platform/print_setup.h"

#include <QPageSetupDialog>

#include <memory>

namespace zenk {

QPrinter& ProgramPrinter() {
  static const std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer;
}

bool ShowPrinterSetup(QWidget* owner) {
  QPageSetupDialog dialog(&ProgramPrinter(), owner);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zenk
