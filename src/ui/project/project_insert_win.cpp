/*
 * Asks for a number of empty pages to insert, from 1 to 999; the inserting is left to the caller,
 * who reads Count after Ask returned true.
 */
#include "ui/project/project_insert_win.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zenk {

TFormProjectInsert::TFormProjectInsert(QWidget* owner) : CDialog(owner, "TFormProjectInsert") {
  setWindowTitle(QStringLiteral("空ページの挿入"));
  EditNum = SpinBox("EditNum", {1, 999});
  AddLayout(Row({EditNum, LabelPage = Label("LabelPage", QStringLiteral("ページ")), kStretch}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
}

bool TFormProjectInsert::Ask() {
  // The dialog keeps its last number between uses, so each question starts at 1 again.
  EditNum->setValue(1);
  return ShowModal() == ModalResult::Ok;
}

std::int32_t TFormProjectInsert::Count() const {
  return EditNum->value();
}

void TFormProjectInsert::FormActivate() {
  EditNum->setFocus();
  EditNum->selectAll();
}

}  // namespace zenk
