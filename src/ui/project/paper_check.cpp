/*
 * Checks a paper entry field by field and stops at the first refusal, so the user sees one message
 * at a time. The resolution comes first because the sides are converted to pixels with it.
 */
#include "ui/project/paper_check.h"

#include <algorithm>
#include <cmath>

#include "core/engine/manga_core.h"
#include "core/raster/geom/units.h"
#include "platform/field_check.h"
#include "ui/project/project_fields.h"

namespace zenk {
namespace {

QString UnitText(SizeUnit unit) {
  switch (unit) {
    case SizeUnit::Cm:
      return QStringLiteral("cm");
    case SizeUnit::Inch:
      return QStringLiteral("inch");
    default:
      return QStringLiteral("pixel");
  }
}

// An end of a side's range in `unit`, with two significant digits at least, taken inward so that the
// number shown is itself a size the dialog takes.
QString RangeEnd(double pixels, SizeUnit unit, double dpi, bool lower) {
  if (unit == SizeUnit::Pixel) return QString::number(static_cast<long long>(pixels));
  const double value = PixelsToUnit(unit, pixels, dpi, 1.0);
  // One pixel at 600 dpi is 0.00423 cm: the logarithm's floor is -3, which gives 4 decimals, and
  // rounding up shows 0.0043. Large values keep 2 decimals.
  const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(value))), 2, 8);
  const double scale = std::pow(10.0, decimals);
  // Without the slack, a product such as 5459.9999999999 for 54.60 would be floored to 54.59.
  constexpr double kSlack = 1e-9;
  const double shown =
      (lower ? std::ceil(value * scale - kSlack) : std::floor(value * scale + kSlack)) / scale;
  return QString::number(shown, 'f', decimals);
}

bool SideFits(QWidget* dialog, QLineEdit* edit, SizeUnit unit, const QLabel* label, int dpi) {
  double value = 0.0;
  if (ParseRealField(edit->text(), value) && MakesPageSide(UnitToPixels(unit, value, dpi, 1.0))) return true;
  RefuseField(dialog, edit, label->text(), RangeEnd(1.0, unit, dpi, true),
              RangeEnd(CMangaCore::kMaxCanvasSide, unit, dpi, false) + QLatin1Char(' ') + UnitText(unit));
  return false;
}

}  // namespace

bool MakesPageSide(double pixels) {
  // Rounding comes before the test, so 0.5 still makes a side of 1 and 32760.5 is refused. A NaN
  // fails both comparisons.
  const double whole = RoundHalfAway(pixels);
  return whole >= 1.0 && whole <= CMangaCore::kMaxCanvasSide;
}

bool CheckPaperFields(QWidget* dialog, const TPaperFields& fields) {
  std::int32_t dpi = 0;
  if (!ParseIntField(fields.dpi->currentText(), dpi) || dpi < 1 || dpi > kMaxPaperDpi) {
    RefuseField(dialog, fields.dpi, fields.dpiLabel->text(), QStringLiteral("1"),
                QString::number(kMaxPaperDpi));
    return false;
  }
  return CheckPaperSides(dialog, fields, dpi);
}

bool CheckPaperSides(QWidget* dialog, const TPaperFields& fields, int dpi) {
  return SideFits(dialog, fields.width, fields.widthUnit, fields.widthLabel, dpi) &&
         SideFits(dialog, fields.height, fields.heightUnit, fields.heightLabel, dpi);
}

}  // namespace zenk
