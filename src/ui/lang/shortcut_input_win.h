#pragma once
// The small window in which the user presses a new key combination for one command. It shows the
// combination, tells whether another command already has it, and offers OK when it is free and
// Overwrite when it is taken. OK leaves the binding to the shortcut editor; Overwrite moves the
// combination to the edited command in the table itself.
#include <QLabel>
#include <QPushButton>

#include "core/lang/shortcut_table.h"
#include "platform/dialog.h"

namespace zenk {

class TFormShortcutInput final : public CDialog {
 public:
  TFormShortcutInput(QWidget* owner, CFrelinShortcut& table);

  /// The command being edited with the combination pressed so far. The editor sets it before each
  /// showing; key presses replace its binding and leave its id and names.
  CShortcutPattern& Captured() { return captured_; }

  QLabel* LabelInput;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
  QPushButton* ButtonOver;

 protected:
  void FormShow() override;
  bool FormKeyDown(VirtualKey key, ShiftState shift) override;
  bool FormKeyUp(VirtualKey key, ShiftState shift) override;

 private:
  void ButtonOverClick();
  void StartCombination();
  void ShowVerdict();

  CFrelinShortcut& table_;
  CShortcutPattern captured_;
  int keyDownCount_ = 0;
};

}  // namespace zenk
