#pragma once
// The program's one printer for the run: File > Printer Settings sets it up, printing uses it, so the
// paper and printer chosen hold until the program ends. The printers are the desktop's; a PDF file
// is always offered besides them, and is the printer of a desktop that has none.
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "platform/dialog.h"

namespace zenk {

/// The printer of the run, made at first use: the desktop's default printer at its own resolution,
/// or, without one, a PDF file "print.pdf" in the user's documents folder at 600 dpi.
QPrinter& ProgramPrinter();

/// The printers the desktop offers, by name, the default one first.
QStringList DesktopPrinters();

/// What the print options show as the printer: its name, or "PDF: " and the file.
QString PrinterDisplayName(const QPrinter& printer);

/// Whether a print on `printer` can start: a printer the desktop knows, or a PDF file whose folder can
/// be written. When not, the user is told which printer failed and false comes back.
bool CheckPrinterReady(QPrinter& printer, QWidget* owner);

/// Tells the user that the print on `printer` could not start.
void TellPrintNotStarted(const QPrinter& printer, QWidget* owner);

/// The printer settings: the printer (the desktop's or a PDF file, with its path), the paper and its
/// orientation. OK sets up the program's printer.
class TFormPrinterSetup final : public CDialog {
 public:
  explicit TFormPrinterSetup(QWidget* owner);

  /// Shows the printer's settings; on OK they become the printer's. True on OK.
  bool EditPrinter(QPrinter& printer);
  bool IsPdfChosen() const;

  QComboBox* ComboBoxPrinter;
  QLineEdit* EditFile;
  QPushButton* ButtonFile;
  QComboBox* ComboBoxPaper;
  QComboBox* ComboBoxOrientation;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  bool FormOkQuery() override;

 private:
  void PrinterChosen();
  void BrowseFile();
  void FillPapers(const QPageSize& chosen);
};

}  // namespace zenk
