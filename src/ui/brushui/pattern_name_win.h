#pragma once
// The pattern rename dialog: the new name without its extension, which cannot change. OK is enabled
// only for a name the pattern can take, checked on every change of the text; the status line says why
// it cannot.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <functional>
#include <string>

#include "core/brush/pattern/pattern_catalogue.h"
#include "platform/dialog.h"

namespace zenk {

class TFormTextureName final : public CDialog {
 public:
  /// Tells whether the pattern can take a base name (InvalidName, NameTaken, Nothing or Done).
  using TCheck = std::function<PatternChange(const std::u16string& base)>;

  explicit TFormTextureName(QWidget* owner);

  /// Sets the name, the extension and the check, and validates once.
  void Prepare(const std::u16string& base, const std::u16string& ext, TCheck check);
  std::u16string GetName() const;
  void Validate();

  QLineEdit* EditName = nullptr;
  QLabel* LabelExt = nullptr;
  QPushButton* BitBtnOk = nullptr;
  QPushButton* BitBtnCancel = nullptr;
  QStatusBar* StatusBar = nullptr;

 protected:
  void FormShow() override;
  void FormActivate() override;

 private:
  TCheck check_;
};

}  // namespace zenk
