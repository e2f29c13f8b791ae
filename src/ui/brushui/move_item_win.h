#pragma once
// The move dialog: where in a list an item should go (a pattern into another pattern folder). The
// caller fills `ComboBox` with the destinations, selects item 0, sets `SetCurrentIndex` to the
// destination that holds the item now and calls `UpdateOkButton`; after OK the combo's index is the
// destination. OK stays disabled while the choice is where the item already is.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/dialog.h"

namespace zenk {

class TFormMoveItem final : public CDialog {
 public:
  explicit TFormMoveItem(QWidget* owner);

  /// The destination that stands for where the item is now; −1 or any index outside the list
  /// leaves every choice open.
  void SetCurrentIndex(int index) { currentIndex_ = index; }
  int GetCurrentIndex() const { return currentIndex_; }
  /// OK is enabled exactly when the chosen destination differs from the current one.
  void UpdateOkButton();
  void ComboBoxSelect();

  QLabel* LabelDest = nullptr;
  QComboBox* ComboBox = nullptr;
  QPushButton* BitBtnOk = nullptr;
  QPushButton* BitBtnCancel = nullptr;

 private:
  int currentIndex_ = 0;
};

}  // namespace zenk
