#pragma once
// The one-line name dialog: a new or renamed brush group, a new pattern folder, the name under which
// the snap-guide settings are stored. It takes any text, the empty one included; the caller decides
// what is valid. Made once and reused: the caller sets `EditName`, shows it and reads the text after OK.
#include <QLineEdit>

#include "platform/dialog.h"

namespace zenk {

class TFormName final : public CDialog {
 public:
  explicit TFormName(QWidget* owner);

  QLineEdit* EditName = nullptr;

 protected:
  void FormShow() override;
  void FormActivate() override;
};

}  // namespace zenk
