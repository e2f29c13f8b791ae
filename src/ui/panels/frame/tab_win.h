#pragma once
// The Tab key's settings: which tool windows a press of Tab hides.
#include <array>

#include "platform/dialog.h"
#include "ui/panels/frame/tab_flags.h"

class QCheckBox;

namespace zenk {

class TFormTab final : public CDialog {
 public:
  explicit TFormTab(QWidget* owner);

  /// Shows the dialog with `flags`; only OK copies the boxes back. True on OK.
  bool Edit(TTabFlags& flags);

  void SetFlags(const TTabFlags& flags);
  TTabFlags Flags() const;

 protected:
  void FormActivate() override;

 private:
  // By the rows of `TabFlagRows`.
  std::array<QCheckBox*, kTabFlagCount> boxes_{};
  QPushButton* BitBtnOk = nullptr;
  QPushButton* BitBtnCancel = nullptr;
};

}  // namespace zenk
