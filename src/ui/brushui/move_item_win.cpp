/*
 * Lets the user pick a destination from a combo box and rechecks, when the choice changes, whether
 * OK may be pressed.
 */
#include "ui/brushui/move_item_win.h"

namespace zenk {

TFormMoveItem::TFormMoveItem(QWidget* owner) : CDialog(owner, "TFormMoveItem") {
  setWindowTitle(QStringLiteral("アイテムの移動"));
  LabelDest = Label("LabelDest", QStringLiteral("移動先"));
  ComboBox = CDialog::ComboBox("ComboBox");
  ComboBox->setMinimumWidth(193);
  AddRow(LabelDest);
  AddRow(ComboBox);
  BitBtnOk = OkButton();
  BitBtnCancel = CancelButton();
  AddButtons({BitBtnOk, BitBtnCancel});
  OnChange(ComboBox, &TFormMoveItem::ComboBoxSelect);
}

void TFormMoveItem::ComboBoxSelect() {
  UpdateOkButton();
}

void TFormMoveItem::UpdateOkButton() {
  // With the item at 1, choosing 0 enables OK and choosing 1 disables it.
  BitBtnOk->setEnabled(ComboBox->currentIndex() != currentIndex_);
}

}  // namespace zenk
