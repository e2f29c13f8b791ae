#pragma once
// Help > Version: the program's name and version, and the toolkit it runs on.
#include <QLabel>

#include "platform/dialog.h"

namespace zenk {

/// The program's version as the build states it ("0.1").
QString ProgramVersion();

class TFormVersion final : public CDialog {
 public:
  explicit TFormVersion(QWidget* owner);

  QLabel* LabelName;
  QLabel* LabelVersion;
  QLabel* LabelToolkit;
  QPushButton* BitBtnOk;
};

}  // namespace zenk
