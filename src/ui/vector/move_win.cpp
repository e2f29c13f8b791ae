/*
 * Builds a two-row dialog around a unit pair that holds the distance: typing reads a field into
 * the pair, a new unit rewrites the field from it. Prepare zeroes the values for the next use, and
 * the result is read from the pair.
 */
#include "ui/vector/move_win.h"

#include "ui/vector/object_dialog_parts.h"

namespace zenk {

TFormMove::TFormMove(QWidget* owner) : CDialog(owner, "TFormMove") {
  EditX = Edit("EditX", QStringLiteral("0"));
  ComboBoxX = ComboBox("ComboBoxX");
  EditY = Edit("EditY", QStringLiteral("0"));
  ComboBoxY = ComboBox("ComboBoxY");
  FillObjectUnits(*ComboBoxX);
  FillObjectUnits(*ComboBoxY);
  AddRow(LabelX = Label("LabelX", QStringLiteral("X")), Row({EditX, ComboBoxX}));
  AddRow(LabelY = Label("LabelY", QStringLiteral("Y")), Row({EditY, ComboBoxY}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  SetMinimumClientSize(203, 110);

  pair_.Bind(EditX, ComboBoxX, EditY, ComboBoxY);
  pair_.SetSize(SizeUnit::Pixel, SizeUnit::Pixel, 0, 0, dpi_);
  // Every edit by the user counts, typed or pasted with the mouse.
  QObject::connect(EditX, &QLineEdit::textEdited, this, [this] { pair_.ReadWidth(dpi_); });
  QObject::connect(EditY, &QLineEdit::textEdited, this, [this] { pair_.ReadHeight(dpi_); });
  OnChange(ComboBoxX, [this] { pair_.ShowWidth(dpi_); });
  OnChange(ComboBoxY, [this] { pair_.ShowHeight(dpi_); });
}

void TFormMove::Prepare(std::int32_t dpi) {
  // A resolution below 1 becomes 600, while 1 itself is kept. The units are read back from the
  // pair, so only the values are reset.
  dpi_ = dpi >= 1 ? dpi : 600;
  pair_.SetSize(pair_.WidthUnit(), pair_.HeightUnit(), 0, 0, dpi_);
}

void TFormMove::FormActivate() {
  EditX->setFocus();
  EditX->selectAll();
}

}  // namespace zenk
