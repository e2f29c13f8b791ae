#pragma once
// The Amount of Movement dialog: how far to move the selected objects, in pixels, cm or inches at the
// document's resolution. The units chosen stay from one use to the next; the values start at 0.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdint>

#include "platform/dialog.h"
#include "platform/unit_edit_pair.h"

namespace zenk {

class TFormMove final : public CDialog {
 public:
  explicit TFormMove(QWidget* owner);

  /// Both values 0 in the units of the last use, at the document's resolution.
  void Prepare(std::int32_t dpi);
  /// The distance in pixels, as last read from the fields.
  double ResultDx() const { return pair_.Width(); }
  double ResultDy() const { return pair_.Height(); }

  QLabel* LabelX;
  QLineEdit* EditX;
  QComboBox* ComboBoxX;
  QLabel* LabelY;
  QLineEdit* EditY;
  QComboBox* ComboBoxY;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;

 private:
  TUnitEditPair pair_;
  std::int32_t dpi_ = 600;
};

}  // namespace zenk
