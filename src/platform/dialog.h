#pragma once
// The base of the program's dialogs. A dialog is made once (at start-up or at first use), lives for
// the whole run and keeps its controls' values between showings; `ShowModal` shows it and answers how
// it was closed.
#include <QDialog>

#include <string_view>

#include "platform/form.h"

namespace zenk {

/// How a modal dialog was closed: OK 1, Cancel 2 (also the close box and Esc), 0 when it was not.
enum class ModalResult : int { None = 0, Ok = 1, Cancel = 2 };

class CDialog : public TForm<QDialog> {
 public:
  /// Shows the dialog modally and returns how it was closed. The dialog is first made wide enough for
  /// the title bar to show its whole title in the interface language.
  ModalResult ShowModal();
  /// Closes a modal showing with `result`; OK only when the dialog's fields allow it.
  void CloseWith(ModalResult result);
  /// OK closes the dialog only when `FormOkQuery` allows it.
  void accept() override;

 protected:
  CDialog(QWidget* owner, std::string_view formName);

  /// Widens the dialog, when it is narrower, to the room its title needs in a title bar.
  void FitTitle();

  /// Asked before OK closes the dialog: false keeps it open (after the dialog told the user why).
  virtual bool FormOkQuery() { return true; }

  /// An OK button: the default button, closes with OK. Its text is set here, since the toolkit's own
  /// would follow the toolkit's language.
  QPushButton* OkButton(std::string_view name = "BitBtnOk");
  /// A Cancel button: closes with Cancel; Esc presses it.
  QPushButton* CancelButton(std::string_view name = "BitBtnCancel");
};

}  // namespace zenk
