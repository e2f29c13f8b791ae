/*
 * Converts sizes between pixels and the unit of each side, and moves them between the edits and
 * the stored state. The pixel count is the master value: typed text goes through Read into pixels,
 * and Write derives the shown text from them. Each side also holds the unit its text is in and the
 * reference that percent counts from. The dpi is not stored, so callers pass the current one with
 * every call that converts.
 */
#include "platform/unit_edit_pair.h"

#include <QSignalBlocker>

#include <cmath>
#include <exception>

#include "core/base/number_text.h"
#include "core/base/saturate.h"
#include "platform/field_check.h"

namespace zenk {
namespace {

constexpr double kInchPerCm = 0.3937007874;

// A combo box with nothing selected reports -1, which counts as pixels here.
SizeUnit UnitOfIndex(int index) {
  return index >= 0 && index <= 3 ? static_cast<SizeUnit>(index) : SizeUnit::Pixel;
}

void Select(QComboBox* units, SizeUnit unit) {
  if (!units) return;
  // The dialogs react to the user's choice of unit; the program's choice must not look like one.
  const QSignalBlocker blocker(units);
  units->setCurrentIndex(static_cast<int>(unit));
}

}  // namespace

std::int32_t TruncatePixels(double pixels) {
  // Far below the hundredth of a pixel that any unit shows, far above a double's error at these sizes.
  constexpr double kSlack = 1e-7;
  // The slack takes the sign of the value: 2.99999999 gives 3 and -2.99999999 gives -3, while 2.9
  // still gives 2.
  return SaturateCast(std::trunc(pixels + (pixels < 0 ? -kSlack : kSlack)));
}

double UnitToPixels(SizeUnit unit, double value, double dpi, double reference) {
  switch (unit) {
    case SizeUnit::Cm:
      return value * dpi * kInchPerCm;
    case SizeUnit::Inch:
      return value * dpi;
    case SizeUnit::Percent:
      return value * reference / 100.0;
    case SizeUnit::Pixel:
      break;
  }
  return value;
}

// A zero dpi or reference gives 0 instead of a division by zero.
double PixelsToUnit(SizeUnit unit, double pixels, double dpi, double reference) {
  switch (unit) {
    case SizeUnit::Cm:
      return dpi != 0.0 ? pixels * 2.54 / dpi : 0.0;
    case SizeUnit::Inch:
      return dpi != 0.0 ? pixels / dpi : 0.0;
    case SizeUnit::Percent:
      return reference != 0.0 ? pixels / reference * 100.0 : 0.0;
    case SizeUnit::Pixel:
      break;
  }
  return pixels;
}

void TUnitEditPair::Bind(QLineEdit* widthEdit, QComboBox* widthUnit, QLineEdit* heightEdit,
                         QComboBox* heightUnit) {
  width_.edit = widthEdit;
  width_.units = widthUnit;
  height_.edit = heightEdit;
  height_.units = heightUnit;
  // A size that is not a number is refused at OK; meanwhile the last number read stands.
  MarkNumberField(widthEdit, false);
  MarkNumberField(heightEdit, false);
  Select(widthUnit, SizeUnit::Pixel);
  Select(heightUnit, SizeUnit::Pixel);
}

void TUnitEditPair::Write(TSide& side, double dpi, bool truncatePixels) {
  WriteValue(side, PixelsToUnit(side.unit, side.pixels, dpi, side.reference), truncatePixels);
}

// Pixels are shown as a whole number, other units with at least two decimals. With 100.6 pixels,
// truncating shows 100 and rounding shows 101; the stored size keeps its fraction either way.
void TUnitEditPair::WriteValue(TSide& side, double shown, bool truncatePixels) {
  if (!side.edit) return;
  std::string text;
  if (side.unit == SizeUnit::Pixel) {
    text = IntToText(truncatePixels ? TruncatePixels(shown) : SaturateCast(std::round(shown)));
  } else {
    text = RealToTextMinDecimals(shown, 2);
  }
  side.edit->setText(QString::fromStdString(text));
}

// A side that lacks its edit or its list is left unchanged.
void TUnitEditPair::Set(TSide& side, SizeUnit unit, double value, double dpi) {
  if (!side.edit || !side.units) return;
  side.unit = unit;
  Select(side.units, unit);
  // Percent is taken of the old reference before the result replaces it: 50 percent of 800 gives
  // 400 pixels, 400 becomes the reference, and the edit then shows 100.
  side.pixels = UnitToPixels(unit, value, dpi, side.reference);
  side.reference = side.pixels;
  // The value as given, not as it comes back from pixels: 25.7 cm shows as "25.7".
  WriteValue(side, unit == SizeUnit::Percent ? 100.0 : value, false);
}

void TUnitEditPair::SetUnit(TSide& side, SizeUnit unit, double dpi) {
  side.unit = unit;
  Select(side.units, unit);
  Write(side, dpi, false);
}

void TUnitEditPair::Show(TSide& side, double dpi) {
  if (!side.units) return;
  const SizeUnit chosen = UnitOfIndex(side.units->currentIndex());
  // Choosing the same unit again leaves the typed text alone. A real change rewrites the edit from
  // the stored pixels, so text not yet read is lost.
  if (chosen == side.unit) return;
  side.unit = chosen;
  Write(side, dpi, true);
}

// The text is taken in the side's stored unit, not the list's current choice, and the reference
// stays. Empty text keeps the last size, like text that is not a number.
void TUnitEditPair::Read(TSide& side, double dpi) {
  if (!side.edit) return;
  try {
    const std::string text = side.edit->text().trimmed().toStdString();
    if (text.empty()) return;
    side.pixels = UnitToPixels(side.unit, StringToDouble(text), dpi, side.reference);
  } catch (const std::exception&) {
    // Not a number: the size stays as it was, as everywhere in the dialogs.
  }
}

void TUnitEditPair::SetSize(SizeUnit widthUnit, SizeUnit heightUnit, double width, double height,
                            double dpi) {
  Set(width_, widthUnit, width, dpi);
  Set(height_, heightUnit, height, dpi);
}

void TUnitEditPair::SetWidth(SizeUnit unit, double value, double dpi) {
  Set(width_, unit, value, dpi);
}
void TUnitEditPair::SetWidthPixels(double pixels, double dpi) {
  width_.pixels = pixels;
  Write(width_, dpi, false);
}
void TUnitEditPair::SetHeightPixels(double pixels, double dpi) {
  height_.pixels = pixels;
  Write(height_, dpi, false);
}
void TUnitEditPair::SetWidthUnit(SizeUnit unit, double dpi) {
  SetUnit(width_, unit, dpi);
}
void TUnitEditPair::SetHeightUnit(SizeUnit unit, double dpi) {
  SetUnit(height_, unit, dpi);
}
void TUnitEditPair::ShowWidth(double dpi) {
  Show(width_, dpi);
}
void TUnitEditPair::ShowHeight(double dpi) {
  Show(height_, dpi);
}
void TUnitEditPair::ReadWidth(double dpi) {
  Read(width_, dpi);
}
void TUnitEditPair::ReadHeight(double dpi) {
  Read(height_, dpi);
}

void TUnitEditPair::ChangeDpi(double dpi) {
  // The physical size exists only in the edit's text, so it must be read at the new dpi before
  // Refresh overwrites it. With 2.54 cm shown, going from 300 to 600 dpi turns 300 pixels into
  // 600; refreshing first would show 1.27 cm instead.
  for (TSide* side : {&width_, &height_}) {
    if (side->unit == SizeUnit::Cm || side->unit == SizeUnit::Inch) Read(*side, dpi);
  }
  Refresh(dpi);
}

void TUnitEditPair::Refresh(double dpi) {
  Write(width_, dpi, false);
  Write(height_, dpi, false);
}

}  // namespace zenk
