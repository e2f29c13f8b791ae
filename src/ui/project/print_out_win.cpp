/*
 * Shows how the open document will lie on the printer's paper and keeps the position and number of
 * copies for the caller. Setup has to succeed before the dialog is of use: it reads the printer's
 * measures, renders the document once at preview size and fills the labels. DrawPreview then puts
 * the stored page on the stored paper, so a change of position needs no new rendering.
 */
#include "ui/project/print_out_win.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

#include "core/engine/manga_engine.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/rect.h"
#include "core/view/document_preview.h"
#include "platform/image_panel.h"
#include "platform/msg_box.h"
#include "platform/print_setup.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 256;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kChecker = 0xFFE8E8E8u;
constexpr std::uint32_t kPageFrame = 0xFF0000FFu;
constexpr std::uint32_t kPaperFrame = 0xFF000000u;
constexpr std::uint8_t kFrameBlend = 128;

// "21.0 cm (4960 px)"
QString CmAndPixels(double cm, std::int32_t pixels) {
  return QString::number(cm, 'f', 1) + QStringLiteral(" cm (") + QString::number(pixels) +
         QStringLiteral(" px)");
}

void Copy(CImage32& target, std::int32_t x, std::int32_t y, const CImage32& source) {
  TBltOp32 op;
  op.op = OpCode(BlendOp::Copy);
  target.BltImage(op, x, y, source);
}

}  // namespace

TFormPrintOut::TFormPrintOut(QWidget* owner) : CDialog(owner, "TFormPrintOut") {
  setWindowTitle(QStringLiteral("印刷オプション"));
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kPreviewWidth, kPreviewHeight);
  preview_.Resize(kPreviewWidth, kPreviewHeight);
  // The range keeps the number of copies between 1 and 1000, so Copies has nothing left to check.
  EditNum = SpinBox("EditNum", {1, 1000});
  EditNum->setValue(1);
  ComboBoxPos = ComboBox("ComboBoxPos");

  auto* info = new QFormLayout;
  info->addRow(LabelName = Label("LabelName", QStringLiteral("プリンタ名")),
               LabelPrinterName = Label("LabelPrinterName"));
  info->addRow(LabelReso = Label("LabelReso", QStringLiteral("用紙解像度")), LabelDpi = Label("LabelDpi"));
  info->addRow(LabelSize = Label("LabelSize", QStringLiteral("用紙サイズ")));
  info->addRow(LabelPaperWidth = Label("LabelPaperWidth", QStringLiteral("幅")),
               LabelPaperX = Label("LabelPaperX"));
  info->addRow(LabelPaperHeight = Label("LabelPaperHeight", QStringLiteral("高さ")),
               LabelPaperY = Label("LabelPaperY"));
  info->addRow(LabelMargin = Label("LabelMargin", QStringLiteral("マージン")));
  info->addRow(LabelMarginWidth = Label("LabelMarginWidth", QStringLiteral("幅")),
               LabelMarginX = Label("LabelMarginX"));
  info->addRow(LabelMarginHeight = Label("LabelMarginHeight", QStringLiteral("高さ")),
               LabelMarginY = Label("LabelMarginY"));
  info->addRow(LabelNum = Label("LabelNum", QStringLiteral("印刷部数")), EditNum);
  info->addRow(LabelPos = Label("LabelPos", QStringLiteral("印刷位置")), ComboBoxPos);
  AddLayout(Row({PaintBox, info}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));
  // Fills the position list, which is still empty here, so it must come before the choice of item
  // 0. The signal is connected after both, and no drawing starts while the dialog is being built.
  FormCaptionsApplied();
  ComboBoxPos->setCurrentIndex(0);
  connect(ComboBoxPos, &QComboBox::currentIndexChanged, this, [this] { DrawPreview(); });
  PaintBox->Handlers().resized = [this](int, int) { DrawPreview(); };
}

void TFormPrintOut::FormCaptionsApplied() {
  // Clearing the list loses the choice, so it is noted first and put back. An empty list reports
  // -1, which becomes 0.
  const int chosen = std::max(0, ComboBoxPos->currentIndex());
  Quietly({ComboBoxPos}, [&] {
    ComboBoxPos->clear();
    ComboBoxPos->addItem(ToQString(UiTextPrintOut(1)));
    ComboBoxPos->addItem(ToQString(UiTextPrintOut(2)));
    ComboBoxPos->setCurrentIndex(chosen);
  });
}

void TFormPrintOut::FormActivate() {
  if (BitBtnOk->isEnabled()) BitBtnOk->setFocus();
}

// Relies on the order in which FormCaptionsApplied adds the items; anything but item 1 counts as
// upper left.
PrintPosition TFormPrintOut::Position() const {
  return ComboBoxPos->currentIndex() == 1 ? PrintPosition::Center : PrintPosition::UpperLeft;
}

std::int32_t TFormPrintOut::Copies() const {
  return EditNum->isEnabled() ? EditNum->value() : 1;
}

// The field goes back to 1 before it is disabled, so it shows the same number that Copies returns
// for a disabled field.
void TFormPrintOut::EnableCopies(bool enabled) {
  if (!enabled) EditNum->setValue(1);
  EditNum->setEnabled(enabled);
  LabelNum->setEnabled(enabled);
}

// Returns false after a warning when there is no usable printer, leaving the earlier preview as it
// was. Validity is asked just for native output, since output to a file needs no printer device.
bool TFormPrintOut::Setup(CMangaEngine& engine, QPrinter* printer) {
  if (printer == nullptr || (printer->outputFormat() == QPrinter::NativeFormat && !printer->isValid())) {
    MsgBox(this, UiTextPrintOut(0), MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  TPrinterMetrics::Read(metrics_, *printer);
  // Both sides are divisors below, so a printer that reports 0 must not get through.
  const std::int32_t paperW = std::max(1, metrics_.paperWidth);
  const std::int32_t paperH = std::max(1, metrics_.paperHeight);
  NRECT fit;
  FitRectToAspect(kPreviewWidth, kPreviewHeight, paperW, paperH, fit);
  const std::int32_t pw = std::max(1, fit.w);
  const std::int32_t ph = std::max(1, fit.h);
  paper_.Resize(pw, ph);
  const std::int32_t dpi = engine.GetDpi() > 0 ? engine.GetDpi() : 600;
  // The page's length in inches divided by the paper's. A page of 3000 pixels at 300 dpi on paper
  // of 6000 pixels at 600 dpi gives 3000 / 6000 * 600 / 300 = 1: it fills the paper exactly.
  const double fx = static_cast<double>(engine.GetWidth()) / paperW * metrics_.dpiX / dpi;
  const double fy = static_cast<double>(engine.GetHeight()) / paperH * metrics_.dpiY / dpi;
  // Preview pixels per printer pixel, kept for placing the margin. Paper of 5000 x 6400 shown as
  // 200 x 256 gives 0.04, so a margin of 100 pixels is drawn as 4.
  scaleX_ = static_cast<double>(pw) / paperW;
  scaleY_ = static_cast<double>(ph) / paperH;
  {
    CWaitCursor wait;
    // The limits bound the work and memory of rendering: a page ten times as wide as a paper shown
    // 200 wide stops at 800 instead of 2000.
    page_.Resize(std::clamp(static_cast<std::int32_t>(pw * fx), 1, 4 * kPreviewWidth),
                 std::clamp(static_cast<std::int32_t>(ph * fy), 1, 4 * kPreviewHeight));
    RenderDocumentImage(engine, page_);
  }
  LabelPrinterName->setText(PrinterDisplayName(*printer));
  LabelPaperX->setText(CmAndPixels(metrics_.paperWidthCm, metrics_.paperWidth));
  LabelPaperY->setText(CmAndPixels(metrics_.paperHeightCm, metrics_.paperHeight));
  LabelMarginX->setText(CmAndPixels(metrics_.offsetXCm, metrics_.offsetX));
  LabelMarginY->setText(CmAndPixels(metrics_.offsetYCm, metrics_.offsetY));
  LabelDpi->setText(QString::number(metrics_.dpiX) + QStringLiteral(" dpi"));
  DrawPreview();
  return true;
}

// The result may be negative when a centred page is larger than the paper: 200 / 2 - 240 / 2 = -20
// cuts the same amount from both sides. At the upper left the page starts at the printer's margin,
// scaled to the preview.
QPoint TFormPrintOut::PagePreviewOrigin() const {
  if (Position() == PrintPosition::Center) {
    return {paper_.GetWidth() / 2 - page_.GetWidth() / 2, paper_.GetHeight() / 2 - page_.GetHeight() / 2};
  }
  return {static_cast<int>(metrics_.offsetX * scaleX_), static_cast<int>(metrics_.offsetY * scaleY_)};
}

// Before Setup the paper has no size and just the checker is drawn, which matters because a resize
// of the panel can call this early.
void TFormPrintOut::DrawPreview() {
  preview_.FillChecker(kWhite, kChecker, 8);
  if (paper_.GetWidth() > 0 && paper_.GetHeight() > 0) {
    // The paper is wiped each time, or the page would leave its old picture behind when the
    // position changes. Putting the page on the paper first keeps what overhangs out of the
    // checker around it.
    paper_.Fill(kWhite);
    const QPoint at = PagePreviewOrigin();
    if (page_.GetWidth() > 0) {
      Copy(paper_, at.x(), at.y(), page_);
      DrawRectFrame32(paper_, at.x(), at.y(), page_.GetWidth(), page_.GetHeight(), kPageFrame, kFrameBlend);
    }
    const std::int32_t x = kPreviewWidth / 2 - paper_.GetWidth() / 2;
    const std::int32_t y = kPreviewHeight / 2 - paper_.GetHeight() / 2;
    Copy(preview_, x, y, paper_);
    DrawRectFrame32(preview_, x, y, paper_.GetWidth(), paper_.GetHeight(), kPaperFrame, kFrameBlend);
  }
  preview_.DrawToWindowAt(*PaintBox, 0, 0);
}

}  // namespace zenk
