/*
 * Shows the commands of one category with their bindings and writes each edit straight into the
 * shared table. Edit and Clear fetch the category's commands afresh, use the selected row as an
 * index into them, apply the change to the table and refill the list through RefreshList.
 * EditShortcuts takes the backup before the window opens, because the handlers do not wait for OK.
 */
#include "ui/lang/shortcut_win.h"

#include <QHeaderView>

#include "core/lang/text_catalogue.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"

namespace zenk {

TFormShortcut::TFormShortcut(QWidget* owner, CFrelinShortcut& table)
    : CDialog(owner, "TFormShortcut"), table_(table), input_(new TFormShortcutInput(this, table)) {
  SetMinimumClientSize(585, 272);
  ListBoxMenu = ListBox("ListBoxMenu");
  ListBoxMenu->setMinimumWidth(129);
  ListBoxMenu->setMaximumWidth(200);
  ListView = ReportView("ListView", {QStringLiteral("アクション"), QStringLiteral("ショートカット")});
  ListView->setMinimumWidth(325);
  ListView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ButtonEdit = Button("ButtonEdit", QStringLiteral("編集"));
  ButtonClear = Button("ButtonClear", QStringLiteral("クリア"));
  ButtonInit = Button("ButtonInit", QStringLiteral("初期化"));
  BitBtnOk = OkButton();
  AddLayout(Row({ListBoxMenu, ListView, Column({ButtonEdit, ButtonClear, ButtonInit, kStretch, BitBtnOk})}));

  Quietly({ListBoxMenu}, [&] {
    // The row number later indexes ShortcutCategoryPrefixes, so the names must come in the order
    // of the prefixes.
    for (int category = 0; category < 10; ++category)
      ListBoxMenu->addItem(ToQString(UiTextShortcutCategory(category)));
    ListBoxMenu->setCurrentRow(0);
  });
  SetCommandNames(table_);

  OnSelect(ListBoxMenu, &TFormShortcut::RefreshList);
  OnSelect(ListView, &TFormShortcut::UpdateButtons);
  OnClick(ButtonEdit, &TFormShortcut::ButtonEditClick);
  OnClick(ButtonClear, &TFormShortcut::ButtonClearClick);
  OnClick(ButtonInit, &TFormShortcut::ButtonInitClick);
}

void TFormShortcut::FormShow() {
  RefreshList();
}

void TFormShortcut::FormActivate() {
  const int width = ListView->viewport()->width();
  // Both divisions round down: a viewport of 333 pixels gives columns of 199 and 133, so the two
  // never exceed it.
  ListView->setColumnWidth(0, width * 60 / 100);
  ListView->setColumnWidth(1, width * 40 / 100);
}

// Returns copies: changing one has no effect on the table until ApplyBinding. Without a current
// row the index is -1 and the result is empty.
std::vector<CShortcutPattern> TFormShortcut::GetCategoryCommands() const {
  std::vector<CShortcutPattern> commands;
  const int category = ListBoxMenu->currentRow();
  const auto prefixes = ShortcutCategoryPrefixes();
  if (category < 0 || category >= static_cast<int>(prefixes.size())) return commands;
  table_.CollectCategory(prefixes[static_cast<std::size_t>(category)], commands);
  return commands;
}

void TFormShortcut::RefreshList() {
  Quietly({ListView}, [&] {
    ListView->clear();
    // Edit and Clear rely on this order: row n of the list is element n of a new
    // GetCategoryCommands. A sorted list would make them change another command.
    for (const CShortcutPattern& command : GetCategoryCommands()) {
      new QTreeWidgetItem(ListView, {ToQString(command.name), ToQString(BindingText(command))});
    }
    ListView->clearSelection();
    ListView->setCurrentItem(nullptr);
  });
  // Nothing is selected after a refill, so this disables Edit and Clear until the user picks a row
  // again.
  UpdateButtons();
}

void TFormShortcut::UpdateButtons() {
  const bool selected = !ListView->selectedItems().isEmpty();
  ButtonEdit->setEnabled(selected);
  ButtonClear->setEnabled(selected);
}

void TFormShortcut::ButtonEditClick() {
  std::vector<CShortcutPattern> commands = GetCategoryCommands();
  const QList<QTreeWidgetItem*> selected = ListView->selectedItems();
  const int row = selected.isEmpty() ? -1 : ListView->indexOfTopLevelItem(selected.front());
  if (row < 0 || row >= static_cast<int>(commands.size())) return;
  CShortcutPattern& command = commands[static_cast<std::size_t>(row)];
  // The whole pattern is handed over, id included, because Overwrite applies the captured pattern
  // to the table by itself.
  input_->Captured() = command;
  if (input_->ShowModal() != ModalResult::Ok) return;
  // Overwrite may already have changed the table; then the list must show it too.
  if (!input_->Captured().key.empty()) {
    // After OK the table still holds the old binding and gets the new one here; after Overwrite
    // the same binding is written a second time.
    command.CopyBinding(input_->Captured());
    table_.ApplyBinding(command);
  }
  RefreshList();
}

void TFormShortcut::ButtonClearClick() {
  std::vector<CShortcutPattern> commands = GetCategoryCommands();
  const QList<QTreeWidgetItem*> selected = ListView->selectedItems();
  const int row = selected.isEmpty() ? -1 : ListView->indexOfTopLevelItem(selected.front());
  if (row < 0 || row >= static_cast<int>(commands.size())) return;
  CShortcutPattern& command = commands[static_cast<std::size_t>(row)];
  command.Clear();
  table_.ApplyBinding(command);
  RefreshList();
}

void TFormShortcut::ButtonInitClick() {
  if (MsgBox(this, UiTextShortcut(0), MsgIcon::Information, MsgButtons::YesNo) != MsgResult::Yes) return;
  // Resets the table as a whole, not just the category on show, hence the question first.
  table_.SetDefaults();
  RefreshList();
}

bool EditShortcuts(TFormShortcut& editor, CFrelinShortcut& table) {
  table.TakeBackup();
  if (editor.ShowModal() == ModalResult::Ok) return true;
  // Any result but Ok lands here, so closing the window also takes back a Clear or an Initialize.
  table.RestoreBackup();
  return false;
}

}  // namespace zenk
