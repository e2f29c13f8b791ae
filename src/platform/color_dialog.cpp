#include "platform/color_dialog.h"

#include <QColorDialog>

namespace zenk {

bool ShowColorDialog(QWidget* owner, std::uint32_t& rgb) {
  // The toolkit keeps the custom colours for the whole run, shared by every chooser.
  QColorDialog dialog(QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF)), owner);
  dialog.setObjectName(QStringLiteral("ColorDialog"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  rgb = static_cast<std::uint32_t>(dialog.selectedColor().rgb()) & 0xFFFFFF;
  return true;
}

}  // namespace zenk
