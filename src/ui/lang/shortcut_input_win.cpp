#include "ui/lang/shortcut_input_win.h"

#include "core/lang/key_text.h"
#include "core/lang/text_catalogue.h"
#include "platform/qt_text.h"

namespace zenk {

TFormShortcutInput::TFormShortcutInput(QWidget* owner, CFrelinShortcut& table)
    : CDialog(owner, "TFormShortcutInput"), table_(table) {
  SetMinimumClientSize(349, 172);
  SetKeyPreview(KeyPreview::Capture);
  AddWidget(LabelInput = Label("LabelInput"));
  AddWidget(Label1 = Label("Label1"));
  AddWidget(Label2 = Label("Label2"));
  AddWidget(Label3 = Label("Label3"));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton(), ButtonOver = Button("ButtonOver")});
  // The buttons never take the focus, so that every key but Enter and Esc reaches the capture.
  for (QPushButton* button : {BitBtnOk, BitBtnCancel, ButtonOver}) button->setFocusPolicy(Qt::NoFocus);
  OnClick(ButtonOver, &TFormShortcutInput::ButtonOverClick);
}

void TFormShortcutInput::FormShow() {
  keyDownCount_ = 0;
  BitBtnOk->setEnabled(false);
  ButtonOver->setVisible(false);
  Label1->clear();
  Label2->clear();
  Label3->clear();
}

void TFormShortcutInput::StartCombination() {
  captured_.Clear();
  BitBtnOk->setEnabled(false);
  ButtonOver->setVisible(false);
  Label2->clear();
  Label3->clear();
}

bool TFormShortcutInput::FormKeyDown(VirtualKey key, ShiftState shift) {
  // Enter confirms and Esc cancels; captured, Enter would clear the combination it confirms.
  if (key == VirtualKey::Enter || key == VirtualKey::Escape) return false;
  if (keyDownCount_ == 0) StartCombination();
  ++keyDownCount_;
  captured_.key = std::u16string(KeyTextOf(key));
  // A modifier pressed at any time during one combination stays in it.
  QString modifiers;
  if (Has(shift, ShiftState::Ctrl) || key == VirtualKey::Ctrl) captured_.ctrl = true;
  if (Has(shift, ShiftState::Shift) || key == VirtualKey::Shift) captured_.shift = true;
  if (Has(shift, ShiftState::Alt) || key == VirtualKey::Alt) captured_.alt = true;
  if (captured_.ctrl) modifiers += QStringLiteral("Ctrl + ");
  if (captured_.shift) modifiers += QStringLiteral("Shift + ");
  if (captured_.alt) modifiers += QStringLiteral("Alt + ");
  Label1->setText(modifiers + ToQString(captured_.key));
  ShowVerdict();
  return true;
}

// Without a key the combination cannot be stored: neither OK nor Overwrite may take it.
void TFormShortcutInput::ShowVerdict() {
  if (captured_.key.empty()) {
    BitBtnOk->setEnabled(false);
    ButtonOver->setVisible(false);
    Label2->clear();
    Label3->clear();
    return;
  }
  CShortcutPattern owner;
  if (table_.FindDuplicate(captured_, owner)) {
    Label2->setText(ToQString(UiTextShortcutInput(0)));
    Label3->setText(ToQString(owner.category) + QStringLiteral(" -> ") + ToQString(owner.name));
    BitBtnOk->setEnabled(false);
    ButtonOver->setVisible(true);
  } else {
    Label2->setText(QStringLiteral("OK"));
    Label3->clear();
    BitBtnOk->setEnabled(true);
  }
}

bool TFormShortcutInput::FormKeyUp(VirtualKey /*key*/, ShiftState /*shift*/) {
  keyDownCount_ = 0;
  return true;
}

void TFormShortcutInput::ButtonOverClick() {
  if (captured_.key.empty()) return;
  CShortcutPattern owner;
  if (table_.FindDuplicate(captured_, owner)) table_.ClearBinding(owner.id);
  table_.ApplyBinding(captured_);
  CloseWith(ModalResult::Ok);
}

}  // namespace zenk
