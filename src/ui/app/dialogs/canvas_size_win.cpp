/*
 * Lets the user enter a new canvas size and choose one of nine anchors, and draws how the old
 * canvas will lie in the new one. Size edits go through the TUnitEditPair member, anchor clicks go
 * through SetAnchor, and both then call ShowPreview to pass the current numbers to the preview
 * box. The box keeps its own copy and draws from it in paintEvent. As the fields report changes
 * made by code too, updating_ stops the handlers from answering their own writes.
 */
#include "ui/app/dialogs/canvas_size_win.h"

#include <QGridLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/lang/message_text.h"
#include "platform/qt_text.h"
#include "ui/app/dialogs/size_units.h"

namespace zenk {
namespace {

// Arrows that point away from the anchor, as the canvas grows away from it.
constexpr std::array<const char16_t*, 9> kAnchorMarks = {u"↖", u"↑", u"↗", u"←", u"●",
                                                         u"→", u"↙", u"↓", u"↘"};

}  // namespace

void CCanvasSizePreview::Show(double oldWidth, double oldHeight, double newWidth, double newHeight,
                              int anchor) {
  // Sides of at least 1 keep paintEvent from dividing by zero.
  oldWidth_ = std::max(1.0, oldWidth);
  oldHeight_ = std::max(1.0, oldHeight);
  newWidth_ = std::max(1.0, newWidth);
  newHeight_ = std::max(1.0, newHeight);
  anchor_ = anchor;
  // Only asks for a repaint; Qt calls paintEvent later and may merge several requests into one.
  update();
}

void CCanvasSizePreview::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QRectF box = QRectF(rect()).adjusted(6, 6, -6, -6);
  // Each axis takes its own larger side, so growing one way while shrinking the other still fits:
  // 2000 x 1000 changed to 1000 x 3000 needs 2000 x 3000.
  const double outerWidth = std::max(oldWidth_, newWidth_);
  const double outerHeight = std::max(oldHeight_, newHeight_);
  // The smaller ratio makes both axes fit and keeps the shape.
  const double scale = std::min(box.width() / outerWidth, box.height() / outerHeight);
  const QPointF origin = box.center() - QPointF(outerWidth * scale / 2, outerHeight * scale / 2);
  // Both rectangles in the coordinates of the larger extent; the anchor aligns them.
  const auto place = [&](double w, double h) {
    // Anchors count row by row, so 5 is column 2, row 1: the middle of the right edge.
    const int column = anchor_ % 3;
    const int row = anchor_ / 3;
    // Columns 0, 1 and 2 put none, half or all of the spare width on the left. With an outer width
    // of 3000 and an old width of 2000, they give x = 0, 500 and 1000.
    const double x = (outerWidth - w) * column / 2.0;
    const double y = (outerHeight - h) * row / 2.0;
    return QRectF(origin.x() + x * scale, origin.y() + y * scale, w * scale, h * scale);
  };
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  // The new canvas goes down first, so that the half-transparent old one stays visible over it.
  // Where the canvas shrinks, the grey beyond the white is the part outside the new size.
  painter.drawRect(place(newWidth_, newHeight_));
  painter.setBrush(QColor(0x90, 0x90, 0x90, 0xa0));
  painter.setPen(QPen(QColor(0x33, 0x99, 0xff), 1, Qt::DashLine));
  painter.drawRect(place(oldWidth_, oldHeight_));
}

TFormCanvasSize::TFormCanvasSize(QWidget* owner) : CDialog(owner, "TFormCanvasSize") {
  setWindowTitle(ToQString(GetMessageText(6)));
  EditWidth = Edit("EditWidth");
  EditHeight = Edit("EditHeight");
  ComboBoxWidthUnit = ComboBox("ComboBoxWidthUnit");
  ComboBoxHeightUnit = ComboBox("ComboBoxHeightUnit");
  FillSizeUnits(*ComboBoxWidthUnit);
  FillSizeUnits(*ComboBoxHeightUnit);
  auto* fields = new QFormLayout;
  fields->addRow(LabelWidth = Label("LabelWidth"), Row({EditWidth, ComboBoxWidthUnit}));
  fields->addRow(LabelHeight = Label("LabelHeight"), Row({EditHeight, ComboBoxHeightUnit}));
  fields->addRow(CheckBoxAspect = CheckBox("CheckBoxAspect"));

  // A button group is exclusive by default, so checking one anchor clears the one before.
  anchors_ = new QButtonGroup(this);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  for (int i = 0; i < 9; ++i) {
    const std::string name = "ButtonAnchor" + std::to_string(i);
    QToolButton* button = ButtonAnchor[static_cast<std::size_t>(i)] = Make<QToolButton>(name);
    button->setCheckable(true);
    button->setText(ToQString(kAnchorMarks[static_cast<std::size_t>(i)]));
    button->setMinimumSize(28, 28);
    // The id equals the anchor number, so a click can be passed to SetAnchor unchanged.
    anchors_->addButton(button, i);
    grid->addWidget(button, i / 3, i % 3);
  }
  fields->addRow(LabelDatums = Label("LabelDatums"), grid);
  PaintBoxPreview = new CCanvasSizePreview(this);
  PaintBoxPreview->setObjectName(QStringLiteral("PaintBoxPreview"));
  PaintBoxPreview->setMinimumSize(150, 150);
  AddLayout(Row({Column({fields, kStretch}), PaintBoxPreview}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  pair_.Bind(EditWidth, ComboBoxWidthUnit, EditHeight, ComboBoxHeightUnit);
  // SetAnchor redraws the preview from the pair, so the buttons, the preview box and the binding
  // must all be in place by now.
  SetAnchor(4);
  // idClicked comes only from a click, not from setChecked, so SetAnchor cannot set itself off
  // again.
  QObject::connect(anchors_, &QButtonGroup::idClicked, this, [this](int id) { SetAnchor(id); });
  OnChange(EditWidth, &TFormCanvasSize::WidthEdited);
  OnChange(EditHeight, &TFormCanvasSize::HeightEdited);
  OnChange(ComboBoxWidthUnit, &TFormCanvasSize::UnitChanged);
  OnChange(ComboBoxHeightUnit, &TFormCanvasSize::UnitChanged);
  Setup(2000, 2000, 600);
}

void TFormCanvasSize::Setup(std::int32_t width, std::int32_t height, std::int32_t dpi) {
  updating_ = true;
  // Kept in a member because this dialog has no resolution field; the unit conversions use it.
  dpi_ = dpi > 0 ? dpi : 600;
  oldWidth_ = std::max(1, width);
  oldHeight_ = std::max(1, height);
  // The units are saved before SetSize turns them to pixels, then put back, so the last choice
  // survives reopening.
  const SizeUnit widthUnit = pair_.WidthUnit();
  const SizeUnit heightUnit = pair_.HeightUnit();
  pair_.SetSize(SizeUnit::Pixel, SizeUnit::Pixel, oldWidth_, oldHeight_, dpi_);
  pair_.SetWidthUnit(widthUnit, dpi_);
  pair_.SetHeightUnit(heightUnit, dpi_);
  updating_ = false;
  ShowPreview();
}

std::int32_t TFormCanvasSize::ResultWidth() const {
  // Rounded, then held between 1 and the largest 32-bit integer so that the cast is valid.
  return static_cast<std::int32_t>(std::clamp(std::round(pair_.Width()), 1.0, 2147483647.0));
}

std::int32_t TFormCanvasSize::ResultHeight() const {
  return static_cast<std::int32_t>(std::clamp(std::round(pair_.Height()), 1.0, 2147483647.0));
}

void TFormCanvasSize::SetAnchor(std::int32_t anchor) {
  // The clamped value is also an index into the nine buttons: 12 becomes 8 and -1 becomes 0.
  anchor_ = std::clamp(anchor, 0, 8);
  ButtonAnchor[static_cast<std::size_t>(anchor_)]->setChecked(true);
  ShowPreview();
}

void TFormCanvasSize::ShowPreview() {
  PaintBoxPreview->Show(oldWidth_, oldHeight_, pair_.Width(), pair_.Height(), anchor_);
}

void TFormCanvasSize::WidthEdited() {
  if (updating_) return;
  updating_ = true;
  pair_.ReadWidth(dpi_);
  // The ratio is that of the old canvas: from 2000 x 1000, a width of 3000 gives a height of 3000
  // * 1000 / 2000 = 1500.
  if (CheckBoxAspect->isChecked()) pair_.SetHeightPixels(pair_.Width() * oldHeight_ / oldWidth_, dpi_);
  updating_ = false;
  // Comes after the other side is set, so that the preview shows both new values.
  ShowPreview();
}

void TFormCanvasSize::HeightEdited() {
  if (updating_) return;
  updating_ = true;
  pair_.ReadHeight(dpi_);
  // From the same 2000 x 1000, a height of 500 gives a width of 1000.
  if (CheckBoxAspect->isChecked()) pair_.SetWidthPixels(pair_.Height() * oldWidth_ / oldHeight_, dpi_);
  updating_ = false;
  ShowPreview();
}

// Writes both fields again in their current units without reading the text, and leaves the preview
// as it is.
void TFormCanvasSize::UnitChanged() {
  if (updating_) return;
  updating_ = true;
  pair_.ShowWidth(dpi_);
  pair_.ShowHeight(dpi_);
  updating_ = false;
}

}  // namespace zenk
