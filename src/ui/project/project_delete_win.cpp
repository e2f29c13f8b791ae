/*
 * Asks how many pages to remove, counted from the project's selected page, and shows which ones
 * would go. Ask lends the project to the dialog while it is open, and each change of the number
 * runs UpdateTarget again. Nothing is deleted here: the caller reads Count after Ask returned
 * true.
 */
#include "ui/project/project_delete_win.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "core/base/number_text.h"
#include "core/lang/message_text.h"
#include "core/lang/text_catalogue.h"
#include "core/project/manga_project_view.h"
#include "platform/qt_text.h"

namespace zenk {

TFormProjectDelete::TFormProjectDelete(QWidget* owner) : CDialog(owner, "TFormProjectDelete") {
  setWindowTitle(QStringLiteral("ページの削除"));
  LabelTarget = Label("LabelTarget");
  EditNum = SpinBox("EditNum", {1, 999});
  AddWidget(LabelTarget);
  AddLayout(Row({EditNum, LabelPage = Label("LabelPage", QStringLiteral("ページ")), kStretch}));
  AddWidget(ListBox = CDialog::ListBox("ListBox"));
  ListBox->setMinimumHeight(120);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnChange(EditNum, &TFormProjectDelete::UpdateTarget);
}

bool TFormProjectDelete::Ask(const CMangaProjectView& project) {
  project_ = &project;
  // UpdateTarget is called outright because the project may be another one even when the field
  // already holds 1.
  Quietly({EditNum}, [&] { EditNum->setValue(1); });
  UpdateTarget();
  const bool ok = ShowModal() == ModalResult::Ok;
  // The borrowed pointer is dropped on OK and on Cancel alike; UpdateTarget then only clears the
  // list.
  project_ = nullptr;
  return ok;
}

std::int32_t TFormProjectDelete::Count() const {
  return EditNum->value();
}

void TFormProjectDelete::UpdateTarget() {
  ListBox->clear();
  if (project_ == nullptr) return;
  const std::int32_t n = EditNum->value();
  const std::int32_t s = project_->GetSelectedIndex();
  const std::int32_t b = project_->GetBegin();
  // The catalogue fills the arguments as it hands out the text: both are set before it is fetched.
  SetMessageArg(0, IntToWide(b + s));
  // Only the range text has a last page: with begin 1, index 4 and 3 pages, the arguments are 5
  // and 7, and the list walks indices 4 to 6.
  if (n != 1) SetMessageArg(1, IntToWide(b + s + n - 1));
  LabelTarget->setText(ToQString(UiTextProjectDelete(n == 1 ? 0 : 1)));
  for (std::int32_t i = s; i < s + n; ++i) {
    const CMangaPage* page = project_->GetPage(i);
    if (page == nullptr) continue;
    ListBox->addItem(ToQString(page->IsCreated() ? page->fileName : UiTextProjectDelete(2)));
  }
}

void TFormProjectDelete::FormActivate() {
  EditNum->setFocus();
  EditNum->selectAll();
}

}  // namespace zenk
