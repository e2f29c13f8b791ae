#pragma once
// The print options: the printer, its paper, resolution and unprintable margin, a preview of where the
// page lands on the paper, the number of copies and the place, upper left or centre.
#include "platform/dialog.h"
#include "platform/image_view.h"
#include "platform/print_document.h"
#include "platform/printer_metrics.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace zenk {

class CImagePanel;
class CMangaEngine;

class TFormPrintOut final : public CDialog {
 public:
  explicit TFormPrintOut(QWidget* owner);

  /// Reads the printer's metrics, renders the document's preview and sets the labels; false, after
  /// telling the user, when there is no printer.
  bool Setup(CMangaEngine& engine, QPrinter* printer);
  void DrawPreview();

  const TPrinterMetrics& Metrics() const { return metrics_; }
  PrintPosition Position() const;
  std::int32_t Copies() const;
  /// A project prints one copy of each page: the copies field shows 1 and is disabled.
  void EnableCopies(bool enabled);
  /// Where the page's preview lies on the preview paper (for the tests).
  QPoint PagePreviewOrigin() const;

  CImagePanel* PaintBox;
  QLabel* LabelName;
  QLabel* LabelPrinterName;
  QLabel* LabelReso;
  QLabel* LabelDpi;
  QLabel* LabelSize;
  QLabel* LabelPaperWidth;
  QLabel* LabelPaperX;
  QLabel* LabelPaperHeight;
  QLabel* LabelPaperY;
  QLabel* LabelMargin;
  QLabel* LabelMarginWidth;
  QLabel* LabelMarginX;
  QLabel* LabelMarginHeight;
  QLabel* LabelMarginY;
  QLabel* LabelNum;
  QSpinBox* EditNum;
  QLabel* LabelPos;
  QComboBox* ComboBoxPos;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;
  void FormCaptionsApplied() override;

 private:
  CImageViewWin32 preview_;
  CImage32 paper_;
  CImage32 page_;
  TPrinterMetrics metrics_;
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
};

}  // namespace zenk
