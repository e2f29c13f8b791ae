/*
 * Keeps one printer object for the whole program and lets the user point it at a desktop printer
 * or at a PDF file. The object's output format tells the two apart everywhere here: in its display
 * name, in the readiness check and in the settings dialog. The dialog loads its controls from the
 * printer, keeps paper and file fields in step with the chosen destination, and writes back only
 * after OK. A failed readiness check tells the user itself.
 */
#include "platform/print_setup.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <array>
#include <memory>
#include <string_view>

#include "core/lang/ui_language.h"
#include "platform/field_check.h"
#include "platform/file_dialogs.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

constexpr int kPdfResolution = 600;

// The window's own words in the three interface languages; the catalogues have none for it.
using TWords = std::array<std::u16string_view, 3>;
constexpr TWords kTitle = {u"プリンタの設定", u"Printer Settings", u"打印机设置"};
constexpr TWords kPrinter = {u"プリンタ", u"Printer", u"打印机"};
constexpr TWords kPdfFile = {u"PDF ファイル", u"PDF File", u"PDF 文件"};
constexpr TWords kFile = {u"ファイル", u"File", u"文件"};
constexpr TWords kPaper = {u"用紙", u"Paper", u"纸张"};
constexpr TWords kOrientation = {u"向き", u"Orientation", u"方向"};
constexpr TWords kPortrait = {u"縦", u"Portrait", u"纵向"};
constexpr TWords kLandscape = {u"横", u"Landscape", u"横向"};
// %1 takes the printer's display name.
constexpr TWords kNotStarted = {u"印刷を開始できませんでした\n\n%1", u"The print could not be started.\n\n%1",
                                u"无法开始打印\n\n%1"};
constexpr TWords kNoFile = {u"PDF ファイルの名前を入力してください", u"Enter the name of the PDF file.",
                            u"请输入 PDF 文件的名称"};

// A language outside 0 to 2 falls back to the first entry, Japanese, so the index stays within the
// array.
QString Words(const TWords& words) {
  const std::int32_t language = GetUiLanguage();
  return ToQString(words[static_cast<std::size_t>(language >= 0 && language < 3 ? language : 0)]);
}

// The papers a PDF file offers, the manuscript sizes first.
constexpr QPageSize::PageSizeId kPdfPapers[] = {QPageSize::B4,    QPageSize::A4,     QPageSize::B5,
                                                QPageSize::A3,    QPageSize::A5,     QPageSize::JisB4,
                                                QPageSize::JisB5, QPageSize::Letter, QPageSize::Legal};

QString DefaultPdfFile() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder may be unset or not exist on disk; the home folder then stands in.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return QDir(folder).filePath(QStringLiteral("print.pdf"));
}

// The format is set outright because Qt infers PDF only from a .pdf suffix, which a typed name may
// lack.
void UsePdf(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(kPdfResolution);
  printer.setOutputFileName(file);
}

}  // namespace

// Built on the first call, which needs the application object to exist. Later calls return the
// same object, so settings made in the dialog last until the program ends. The caller must not
// delete it.
QPrinter& ProgramPrinter() {
  static const std::unique_ptr<QPrinter> printer = [] {
    auto made = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPrinterInfo desktop = QPrinterInfo::defaultPrinter();
    if (!desktop.isNull()) {
      made->setPrinterName(desktop.printerName());
    } else {
      UsePdf(*made, DefaultPdfFile());
    }
    return made;
  }();
  return *printer;
}

// The default printer is moved to the front: A, B, C with C as default gives C, A, B. A default
// name that is not in the list is not added.
QStringList DesktopPrinters() {
  QStringList names = QPrinterInfo::availablePrinterNames();
  const QString standard = QPrinterInfo::defaultPrinterName();
  if (names.removeAll(standard) > 0) names.prepend(standard);
  return names;
}

QString PrinterDisplayName(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    return QStringLiteral("PDF: ") + QDir::toNativeSeparators(printer.outputFileName());
  }
  return printer.printerName();
}

// For a PDF, the folder must exist and be writable, and a file already there must be writable too,
// since it will be replaced. Nothing is created or opened by the check.
bool CheckPrinterReady(QPrinter& printer, QWidget* owner) {
  bool ready = false;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QFileInfo file(printer.outputFileName());
    const QFileInfo folder(file.absolutePath());
    ready = !printer.outputFileName().isEmpty() && !file.isDir() && folder.isDir() && folder.isWritable() &&
            (!file.exists() || file.isWritable());
  } else {
    ready =
        printer.isValid() && !printer.printerName().isEmpty() && printer.printerState() != QPrinter::Error;
  }
  // The warning is shown here, so a caller need only stop on false.
  if (!ready) TellPrintNotStarted(printer, owner);
  return ready;
}

void TellPrintNotStarted(const QPrinter& printer, QWidget* owner) {
  MsgBox(owner, Words(kNotStarted).arg(PrinterDisplayName(printer)), MsgIcon::Warning, MsgButtons::Ok);
}

TFormPrinterSetup::TFormPrinterSetup(QWidget* owner) : CDialog(owner, "TFormPrinterSetup") {
  setWindowTitle(Words(kTitle));
  ComboBoxPrinter = ComboBox("ComboBoxPrinter");
  EditFile = Edit("EditFile");
  EditFile->setMinimumWidth(260);
  ButtonFile = Button("ButtonFile", QStringLiteral("..."));
  ComboBoxPaper = ComboBox("ComboBoxPaper");
  // The order matters: EditPrinter reads and writes index 0 as portrait and 1 as landscape.
  ComboBoxOrientation = ComboBox("ComboBoxOrientation", {Words(kPortrait), Words(kLandscape)});
  AddRow(Label("LabelPrinter", Words(kPrinter)), ComboBoxPrinter);
  AddRow(Label("LabelFile", Words(kFile)), Row({EditFile, ButtonFile}));
  AddRow(Label("LabelPaper", Words(kPaper)), ComboBoxPaper);
  AddRow(Label("LabelOrientation", Words(kOrientation)), ComboBoxOrientation);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
  // EditPrinter has to update the dependent controls itself.
  connect(ComboBoxPrinter, &QComboBox::activated, this, [this] { PrinterChosen(); });
  OnClick(ButtonFile, &TFormPrinterSetup::BrowseFile);
}

// The PDF entry is recognised by its place at the end, not by its translated text. With two
// printers the list has three entries and PDF is index 2, so nothing may be added after it.
bool TFormPrinterSetup::IsPdfChosen() const {
  return ComboBoxPrinter->currentIndex() == ComboBoxPrinter->count() - 1;
}

void TFormPrinterSetup::FillPapers(const QPageSize& chosen) {
  QList<QPageSize> sizes;
  if (!IsPdfChosen()) sizes = QPrinterInfo::printerInfo(ComboBoxPrinter->currentText()).supportedPageSizes();
  // A printer that reports no sizes gets the PDF papers, so the list is not left empty.
  if (sizes.isEmpty()) {
    for (const QPageSize::PageSizeId id : kPdfPapers) sizes.append(QPageSize(id));
  }
  Quietly({ComboBoxPaper}, [&] {
    ComboBoxPaper->clear();
    for (const QPageSize& size : sizes) ComboBoxPaper->addItem(size.name(), QVariant::fromValue(size));
    int index = 0;
    for (int i = 0; i < sizes.size(); ++i) {
      // Sizes are compared by dimensions, so a paper listed under another name still matches.
      // Without a match the first paper is selected.
      if (sizes[i].isEquivalentTo(chosen)) index = i;
    }
    ComboBoxPaper->setCurrentIndex(index);
  });
}

void TFormPrinterSetup::PrinterChosen() {
  const bool pdf = IsPdfChosen();
  EditFile->setEnabled(pdf);
  ButtonFile->setEnabled(pdf);
  // The current paper is read before FillPapers clears the list, so the choice survives a change
  // of printer where the new one offers that size.
  FillPapers(ComboBoxPaper->currentData().value<QPageSize>());
}

void TFormPrinterSetup::BrowseFile() {
  TFileDialogSetup setup;
  setup.title = Words(kPdfFile);
  setup.filter = u"PDF (*.pdf)|*.pdf";
  const QFileInfo current(EditFile->text());
  setup.folder = current.absolutePath();
  setup.fileName = current.fileName();
  setup.defaultExtension = QStringLiteral("pdf");
  const QString path = SaveFileDialog(this, setup);
  // An empty path leaves the typed name as it was.
  if (!path.isEmpty()) EditFile->setText(path);
}

bool TFormPrinterSetup::FormOkQuery() {
  // Blanks alone count as no name, matching the trimming in EditPrinter.
  if (IsPdfChosen() && EditFile->text().trimmed().isEmpty()) {
    MsgBox(this, Words(kNoFile), MsgIcon::Warning, MsgButtons::Ok);
    EditFile->setFocus();
    return false;
  }
  return true;
}

bool TFormPrinterSetup::EditPrinter(QPrinter& printer) {
  const QStringList printers = DesktopPrinters();
  Quietly({ComboBoxPrinter}, [&] {
    ComboBoxPrinter->clear();
    ComboBoxPrinter->addItems(printers);
    ComboBoxPrinter->addItem(Words(kPdfFile));
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    const int index = printers.indexOf(printer.printerName());
    // A printer that is no longer on the desktop has index -1 and falls to the PDF entry.
    ComboBoxPrinter->setCurrentIndex(pdf || index < 0 ? ComboBoxPrinter->count() - 1 : index);
  });
  EditFile->setText(printer.outputFileName().isEmpty() ? DefaultPdfFile() : printer.outputFileName());
  const QPageLayout layout = printer.pageLayout();
  ComboBoxOrientation->setCurrentIndex(layout.orientation() == QPageLayout::Landscape ? 1 : 0);
  const bool pdf = IsPdfChosen();
  EditFile->setEnabled(pdf);
  ButtonFile->setEnabled(pdf);
  // The printer must be selected by now, because FillPapers takes its sizes from that selection.
  FillPapers(layout.pageSize());
  // Up to here the printer has only been read, so leaving without OK changes nothing.
  if (ShowModal() != ModalResult::Ok) return false;
  if (IsPdfChosen()) {
    UsePdf(printer, QDir::fromNativeSeparators(EditFile->text().trimmed()));
  } else {
    printer.setOutputFormat(QPrinter::NativeFormat);
    // A file name left from an earlier PDF choice would send the output to that file instead of
    // the printer.
    printer.setOutputFileName(QString());
    printer.setPrinterName(ComboBoxPrinter->currentText());
  }
  // Paper and orientation follow the destination, so that they apply to the one just chosen.
  printer.setPageSize(ComboBoxPaper->currentData().value<QPageSize>());
  printer.setPageOrientation(ComboBoxOrientation->currentIndex() == 1 ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
  return true;
}

}  // namespace zenk
