/*
 * Edits two pairs of colour and opacity, one for the selection and one for the quick mask. Setup
 * copies the four values from the system into the dialog and Apply writes them back, so the system
 * keeps its values until Apply is called. The colours live in two members whose top byte is held
 * at 0xFF, while the opacities live only in the track bars. A change to either ends in ShowValues,
 * which redraws the swatches and numbers from that state.
 */
#include "ui/app/dialogs/select_mode_win.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

#include "core/engine/manga_system.h"
#include "platform/color_dialog.h"

namespace zenk {
namespace {

CTrackBarPanel* OpacityBar(QWidget* owner, const char* name) {
  auto* bar = new CTrackBarPanel(owner);
  bar->setObjectName(QString::fromLatin1(name));
  bar->SetSingle(0, 255, 96);
  bar->setMinimumWidth(160);
  return bar;
}

QIcon Swatch(std::uint32_t color) {
  QPixmap pixmap(32, 14);
  pixmap.fill(QColor::fromRgb(color | 0xff000000u));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  // With a one-pixel pen drawRect covers one pixel more than the width and height it is given, so
  // 31 by 13 puts the frame on the outer edge of the 32 by 14 pixmap.
  painter.drawRect(0, 0, 31, 13);
  return QIcon(pixmap);
}

}  // namespace

TFormSelectMode::TFormSelectMode(QWidget* owner) : CDialog(owner, "TFormSelectMode") {
  AddRow(LabelEmphasis = Label("LabelEmphasis"));
  LabelEmphasis->setStyleSheet(QStringLiteral("font-weight: bold"));
  AddRow(LabelColor = Label("LabelColor"), Row({ButtonColor = Button("ButtonColor"), kStretch}));
  TrackBarTrans = OpacityBar(this, "TrackBarTrans");
  AddRow(LabelTrans = Label("LabelTrans"), Row({TrackBarTrans, LabelTransValue = Label("LabelTransValue")}));
  AddRow(LabelQuickMask = Label("LabelQuickMask"));
  LabelQuickMask->setStyleSheet(QStringLiteral("font-weight: bold"));
  AddRow(LabelQuickColor = Label("LabelQuickColor"),
         Row({ButtonQuickColor = Button("ButtonQuickColor"), kStretch}));
  TrackBarQuickTrans = OpacityBar(this, "TrackBarQuickTrans");
  AddRow(LabelQuickTrans = Label("LabelQuickTrans"),
         Row({TrackBarQuickTrans, LabelQuickTransValue = Label("LabelQuickTransValue")}));
  for (QLabel* value : {LabelTransValue, LabelQuickTransValue}) {
    // Room for four digits, one more than 255 needs, keeps the row from shifting when the number
    // goes from 99 to 100.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (QPushButton* button : {ButtonColor, ButtonQuickColor}) button->setIconSize(QSize(32, 14));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnClick(ButtonColor, [this] { ChooseColor(selectColor_); });
  OnClick(ButtonQuickColor, [this] { ChooseColor(quickColor_); });
  TrackBarTrans->OnUserChange([this] { ShowValues(); });
  TrackBarQuickTrans->OnUserChange([this] { ShowValues(); });
  ShowValues();
}

void TFormSelectMode::Setup(const CMangaSystem& system) {
  TrackBarTrans->SetValue(system.GetSelectColorAlpha());
  TrackBarQuickTrans->SetValue(system.GetQuickMaskAlpha());
  // The colours go last because SetColors calls ShowValues, which reads the opacities from the
  // track bars set above.
  SetColors(system.GetSelectColorValue(), system.GetQuickMaskColor());
}

void TFormSelectMode::Apply(CMangaSystem& system) const {
  system.SetSelectColorValue(selectColor_);
  system.SetSelectColorAlpha(SelectAlpha());
  system.SetQuickMaskColor(quickColor_);
  system.SetQuickMaskAlpha(QuickMaskAlpha());
}

std::uint8_t TFormSelectMode::SelectAlpha() const {
  return static_cast<std::uint8_t>(std::trunc(TrackBarTrans->Value()));
}

std::uint8_t TFormSelectMode::QuickMaskAlpha() const {
  return static_cast<std::uint8_t>(std::trunc(TrackBarQuickTrans->Value()));
}

void TFormSelectMode::SetColors(std::uint32_t selectColor, std::uint32_t quickMaskColor) {
  selectColor_ = selectColor | 0xff000000u;
  quickColor_ = quickMaskColor | 0xff000000u;
  ShowValues();
}

void TFormSelectMode::ChooseColor(std::uint32_t& color) {
  // The chooser works on a copy without the top byte, and the member behind the reference changes
  // only when it returns true. The default 0xFF0000FF goes in as 0x000000FF, and a choice of
  // 0x00FF00 is stored as 0xFF00FF00.
  std::uint32_t rgb = color & 0x00ffffffu;
  if (ShowColorDialog(this, rgb)) color = rgb | 0xff000000u;
  ShowValues();
}

void TFormSelectMode::ShowValues() {
  ButtonColor->setIcon(Swatch(selectColor_));
  ButtonQuickColor->setIcon(Swatch(quickColor_));
  LabelTransValue->setText(QString::number(SelectAlpha()));
  LabelQuickTransValue->setText(QString::number(QuickMaskAlpha()));
}

}  // namespace zenk
