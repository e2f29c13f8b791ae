/*
 * Fills the unit combo boxes, clearing each one first so that a second call leaves no duplicate
 * entries.
 */
#include "ui/app/dialogs/size_units.h"

namespace zenk {

void FillSizeUnits(QComboBox& units) {
  units.clear();
  units.addItems(
      {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch"), QStringLiteral("%")});
}

void FillMarginUnits(QComboBox& units) {
  units.clear();
  units.addItems({QStringLiteral("mm"), QStringLiteral("pixel")});
}

}  // namespace zenk
