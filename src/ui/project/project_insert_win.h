#pragma once
// The dialog that asks how many blank pages to insert before the selected page.
#include "platform/dialog.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace zenk {

class TFormProjectInsert final : public CDialog {
 public:
  explicit TFormProjectInsert(QWidget* owner);

  /// Starts at 1 and shows the dialog; true on OK.
  bool Ask();
  std::int32_t Count() const;

  QLabel* LabelPage;
  QSpinBox* EditNum;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;
};

}  // namespace zenk
