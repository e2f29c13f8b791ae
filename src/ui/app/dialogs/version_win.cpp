/*
 * Shows the program caption, the version string set by the build and the Qt version in a small
 * dialog with an OK button.
 */
#include "ui/app/dialogs/version_win.h"

#include <QtGlobal>

#include "platform/msg_box.h"
#include "platform/qt_text.h"

namespace zenk {

QString ProgramVersion() {
  return QStringLiteral(FRELIN_VERSION);
}

TFormVersion::TFormVersion(QWidget* owner) : CDialog(owner, "TFormVersion") {
  setWindowTitle(ToQString(kProgramCaption));
  LabelName = Label("LabelName", ToQString(kProgramCaption));
  QFont large = LabelName->font();
  large.setPointSizeF(large.pointSizeF() * 1.6);
  large.setBold(true);
  LabelName->setFont(large);
  LabelVersion = Label("LabelVersion", ProgramVersion());
  // qVersion() names the Qt library loaded at run time, which can differ from the one the program
  // was compiled against.
  LabelToolkit = Label("LabelToolkit", QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())));
  for (QLabel* label : {LabelName, LabelVersion, LabelToolkit}) {
    label->setAlignment(Qt::AlignCenter);
    AddWidget(label);
  }
  SetMinimumClientSize(260, 0);
  AddButtons({BitBtnOk = OkButton()});
}

}  // namespace zenk
