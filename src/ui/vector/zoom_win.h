#pragma once
// The Stretch dialog: horizontal and vertical percentages for the selected objects; with Constrain
// Proportions what is typed in one field is copied into the other.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/dialog.h"

namespace zenk {

class TFormZoom final : public CDialog {
 public:
  explicit TFormZoom(QWidget* owner);

  /// Both fields "100" and the title of the command.
  void Prepare(const QString& title);
  /// Both fields as decimal numbers; false when either is not one.
  bool GetPercent(double& sx, double& sy) const;

  QLabel* LabelX;
  QLineEdit* EditX;
  QLabel* Label1;
  QLabel* LabelY;
  QLineEdit* EditY;
  QLabel* Label2;
  QCheckBox* CheckBoxAspect;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;
  void FormCaptionsApplied() override;

 private:
  QString title_;
};

}  // namespace zenk
