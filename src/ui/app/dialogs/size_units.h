#pragma once
// The unit lists of the size dialogs. Unit names read the same in every interface language.
#include <QComboBox>

namespace zenk {

/// pixel, cm, inch, percent: the order of `SizeUnit`.
void FillSizeUnits(QComboBox& units);
/// mm, pixel: the frame-gap units of the settings ("FrameMarginUnit" 0, 1).
void FillMarginUnits(QComboBox& units);

}  // namespace zenk
