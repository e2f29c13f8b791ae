#pragma once
// The dialog that asks how many pages to remove from the selected page on, and lists them. Page files
// stay on the disk.
#include "platform/dialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zenk {

class CMangaProjectView;

class TFormProjectDelete final : public CDialog {
 public:
  explicit TFormProjectDelete(QWidget* owner);

  /// Starts at 1 for the project's selected page and shows the dialog; true on OK.
  bool Ask(const CMangaProjectView& project);
  std::int32_t Count() const;
  /// The target label and the list of the pages that would go.
  void UpdateTarget();

  QLabel* LabelPage;
  QLabel* LabelTarget;
  QSpinBox* EditNum;
  QListWidget* ListBox;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;

 private:
  const CMangaProjectView* project_ = nullptr;
};

}  // namespace zenk
