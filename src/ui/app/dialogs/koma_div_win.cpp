/*
 * Asks how many rows and columns a frame is divided into and how wide the gaps are, with a live
 * sketch of the result. Changes in the fields lead to ShowPreview, which scales the gaps and hands
 * them to CKomaDivPreview; that stores them and repaints. The margins come from the manga system
 * at the first showing and again on request.
 */
#include "ui/app/dialogs/koma_div_win.h"

#include <QPainter>

#include <algorithm>

#include "core/engine/manga_system.h"
#include "ui/app/dialogs/size_units.h"

namespace zenk {

// Counts of at least 1 keep the divisions in paintEvent defined, and gaps are held at zero or
// more.
void CKomaDivPreview::Show(int rows, int columns, double gapX, double gapY) {
  rows_ = std::max(1, rows);
  columns_ = std::max(1, columns);
  gapX_ = std::max(0.0, gapX);
  gapY_ = std::max(0.0, gapY);
  update();
}

void CKomaDivPreview::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  // A page of B-series proportions holding the frame being divided.
  const QRectF area = QRectF(rect()).adjusted(8, 8, -8, -8);
  // Takes the largest page that fits both ways. In a 110 x 150 widget the area is 94 x 134; 134 /
  // 1.41 is about 95, so the width of 94 decides.
  const double pageWidth = std::min(area.width(), area.height() / 1.41);
  const QRectF page(area.center().x() - pageWidth / 2, area.center().y() - pageWidth * 1.41 / 2, pageWidth,
                    pageWidth * 1.41);
  painter.fillRect(page, Qt::white);
  painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1));
  painter.drawRect(page);
  // The frame being divided lies inside the page's margin.
  const QRectF frame =
      page.adjusted(page.width() * 0.08, page.height() * 0.06, -page.width() * 0.08, -page.height() * 0.06);
  // There is one gap fewer than there are cells. A frame 100 high with two rows and a gap of 6
  // gives cells of (100 - 6) / 2 = 47, the second starting at 53.
  const double cellWidth = (frame.width() - gapX_ * (columns_ - 1)) / columns_;
  const double cellHeight = (frame.height() - gapY_ * (rows_ - 1)) / rows_;
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(Qt::NoBrush);
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      // Wide gaps can make the cell size tiny or negative. All cells share one size, so then none
      // is drawn and the page stays empty.
      if (cellWidth < 1 || cellHeight < 1) continue;
      painter.drawRect(QRectF(frame.x() + column * (cellWidth + gapX_),
                              frame.y() + row * (cellHeight + gapY_), cellWidth, cellHeight));
    }
  }
}

TFormKomaDiv::TFormKomaDiv(QWidget* owner, const CMangaSystem& system)
    : CDialog(owner, "TFormKomaDiv"), system_(system) {
  UpDownRow = SpinBox("UpDownRow", {1, 100});
  UpDownColumn = SpinBox("UpDownColumn", {1, 100});
  UpDownRow->setValue(2);
  UpDownColumn->setValue(1);
  auto* division = new QFormLayout;
  division->addRow(LabelRow = Label("LabelRow"), UpDownRow);
  division->addRow(LabelColumn = Label("LabelColumn"), UpDownColumn);
  GroupBoxDiv = Grouped(GroupBox("GroupBoxDiv"), division);

  EditFrameMarginX = SpinBox("EditFrameMarginX", {0, 1000});
  EditFrameMarginY = SpinBox("EditFrameMarginY", {0, 1000});
  ComboBoxFrameMarginUnit = ComboBox("ComboBoxFrameMarginUnit");
  FillMarginUnits(*ComboBoxFrameMarginUnit);
  auto* interval = new QFormLayout;
  interval->addRow(LabelLeftRight = Label("LabelLeftRight"), EditFrameMarginX);
  interval->addRow(LabelUpDown = Label("LabelUpDown"), EditFrameMarginY);
  interval->addRow(LabelUnit = Label("LabelUnit"), ComboBoxFrameMarginUnit);
  interval->addRow(Row({kStretch, ButtonInit = Button("ButtonInit")}));
  GroupBoxInterval = Grouped(GroupBox("GroupBoxInterval"), interval);

  PaintBoxPreview = new CKomaDivPreview(this);
  PaintBoxPreview->setObjectName(QStringLiteral("PaintBoxPreview"));
  PaintBoxPreview->setMinimumSize(110, 150);
  AddLayout(Row({Column({GroupBoxDiv, GroupBoxInterval, kStretch}), PaintBoxPreview}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  OnClick(ButtonInit, &TFormKomaDiv::LoadMargins);
  for (QSpinBox* box : {UpDownRow, UpDownColumn, EditFrameMarginX, EditFrameMarginY}) {
    OnChange(box, &TFormKomaDiv::ShowPreview);
  }
  OnChange(ComboBoxFrameMarginUnit, &TFormKomaDiv::ShowPreview);
  ShowPreview();
}

// Loads the margins once, so values the user has typed survive hiding and showing the dialog
// again.
void TFormKomaDiv::FormShow() {
  if (loaded_) return;
  loaded_ = true;
  LoadMargins();
}

void TFormKomaDiv::LoadMargins() {
  // Set here as well, so that a load before the first showing is not repeated by FormShow.
  loaded_ = true;
  EditFrameMarginX->setValue(system_.GetFrameMarginX());
  EditFrameMarginY->setValue(system_.GetFrameMarginY());
  ComboBoxFrameMarginUnit->setCurrentIndex(std::clamp(system_.GetFrameMarginUnit(), 0, 1));
  // Needed when the loaded values equal those shown, as unchanged fields emit no signal.
  ShowPreview();
}

void TFormKomaDiv::ShowPreview() {
  // Gaps in pixels would vanish at the preview's scale; a millimetre shows as one preview pixel.
  const double scale = MarginUnit() == 0 ? 1.0 : 0.05;
  // A gap of 2 mm is drawn 2 pixels wide, and so is one of 40 pixels, at 40 * 0.05.
  PaintBoxPreview->Show(Rows(), Columns(), MarginX() * scale, MarginY() * scale);
}

}  // namespace zenk
