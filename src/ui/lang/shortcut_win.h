#pragma once
// The shortcut editor: the commands of one category at a time with their bindings; Edit takes a new
// combination in the key capture window, Clear unbinds, Initialize restores the default bindings.
// Every change goes straight into the main window's table; the main window backs the table up
// before showing the editor and restores it unless the editor closes with OK. There is no Cancel
// button: the close box cancels.
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <vector>

#include "core/lang/shortcut_table.h"
#include "platform/dialog.h"
#include "ui/lang/shortcut_input_win.h"

namespace zenk {

class TFormShortcut final : public CDialog {
 public:
  /// Names every command of `table` in the interface language, once for the run.
  TFormShortcut(QWidget* owner, CFrelinShortcut& table);

  TFormShortcutInput& InputWindow() { return *input_; }

  /// The binding as the list shows it: "Ctrl+", "Shift+", "Alt+" as set, then the key text.

  QListWidget* ListBoxMenu;
  QTreeWidget* ListView;
  QPushButton* ButtonEdit;
  QPushButton* ButtonClear;
  QPushButton* ButtonInit;
  QPushButton* BitBtnOk;

 protected:
  void FormShow() override;
  void FormActivate() override;

 private:
  std::vector<CShortcutPattern> GetCategoryCommands() const;
  void RefreshList();
  void UpdateButtons();
  void ButtonEditClick();
  void ButtonClearClick();
  void ButtonInitClick();

  CFrelinShortcut& table_;
  TFormShortcutInput* input_;
};

/// The main window's shortcut-settings command: backs the table up, shows the editor, and keeps the
/// changes only when it closes with OK; true then, and the caller gives the actions their shortcuts.
bool EditShortcuts(TFormShortcut& editor, CFrelinShortcut& table);

}  // namespace zenk
