/*
 * Edits, saves and restores the current snap guide, and rounds points to a grid or ruler step.
 * Placing works as a bracket: BeginPlacing copies the guide and raises `incomplete`, and
 * CancelPlacing puts the copy back and lowers it. Flips, cancels and loaded records also refresh
 * curveBase, so it holds the last settled curve. SnapPoint stands apart from the guide and depends
 * on shapeSnap and the grid setting alone.
 */
#include "core/engine/manga_align.h"

#include <algorithm>

#include "core/base/saturate.h"
#include "core/engine/manga_system.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

// Adds a half and truncates toward zero: half up for positive values, while values above -1.5 and
// below 0.5 all land on 0. Snapped positions have always been rounded this way.
std::int64_t RoundHalfUpTruncated(double value) {
  return SaturateCast<std::int64_t>(value + 0.5);
}

template <class Field>
void MirrorCurve(std::vector<CVector2<double>>& points, std::vector<CVector2<double>>& base, Field field) {
  // The check also protects front(), which must not be called on an empty list.
  if (points.size() < 2) return;
  double lo = points.front().*field;
  double hi = lo;
  for (const auto& p : points) {
    lo = std::min(lo, p.*field);
    hi = std::max(hi, p.*field);
  }
  // Reflects inside the curve's own extent: values 10, 20, 50 become 50, 40, 10, so the bounding
  // range stays where it was.
  for (auto& p : points) p.*field = lo + (hi - p.*field);
  base = points;
}

}  // namespace

void CMangaAlign::FlipCurveX() {
  MirrorCurve(curvePoints, curveBase, &CVector2<double>::x);
}

void CMangaAlign::FlipCurveY() {
  MirrorCurve(curvePoints, curveBase, &CVector2<double>::y);
}

void CMangaAlign::BeginPlacing() {
  // A second call during placing must not overwrite the copy with a half-placed guide.
  if (incomplete == 0) {
    // Filled by position, so this list has to keep the field order of TPlacedGuide.
    placed_ = {anchorX,     anchorY,      angle,       vanishPoints, vanishCount, vanishX, vanishY,
               curvePoints, curveEllipse, ellipseMade, fixedLength,  hasPivot,    pivotX,  pivotY};
    placedKept_ = true;
  }
  incomplete = 1;
}

void CMangaAlign::CancelPlacing() {
  if (placedKept_) {
    anchorX = placed_.anchorX;
    anchorY = placed_.anchorY;
    angle = placed_.angle;
    vanishPoints = placed_.vanishPoints;
    vanishCount = placed_.vanishCount;
    vanishX = placed_.vanishX;
    vanishY = placed_.vanishY;
    curvePoints = placed_.curvePoints;
    curveEllipse = placed_.curveEllipse;
    ellipseMade = placed_.ellipseMade;
    fixedLength = placed_.fixedLength;
    hasPivot = placed_.hasPivot;
    pivotX = placed_.pivotX;
    pivotY = placed_.pivotY;
  } else if (mode == static_cast<std::int32_t>(SnapMode::Curve)) {
    // Placing that began elsewhere (a document's guide, an unplaced curve) keeps only the curve before.
    curvePoints = curveBase;
  }
  // Whichever way curvePoints was settled above, the base has to match it again.
  curveBase = curvePoints;
  placedKept_ = false;
  ellipseDrag = 0;
  incomplete = 0;
}

void CMangaAlign::CopyToSnapData(CSnapData& record) const {
  // Record types differ from mode numbers: Curve is mode 6 but type 3, Vanish is mode 3 but type
  // 4. CopyFromSnapData holds the reverse mapping, so change both together.
  switch (static_cast<SnapMode>(mode)) {
    case SnapMode::Parallel:
      record.type = 0;
      record.rad = angle;
      break;
    case SnapMode::Radial:
    case SnapMode::Circle:
      record.type = mode == static_cast<std::int32_t>(SnapMode::Radial) ? 1 : 2;
      record.x = centreX;
      record.y = centreY;
      break;
    case SnapMode::Curve:
      record.type = 3;
      record.points = curvePoints;
      record.ellipse = curveEllipse;
      break;
    case SnapMode::Vanish:
      record.type = 4;
      record.vanish = vanishPoints;
      record.vanishCount = vanishCount;
      break;
    default:
      break;
  }
}

void CMangaAlign::CopyFromSnapData(const CSnapData& record) {
  // A saved guide counts as fully placed.
  incomplete = 0;
  switch (record.type) {
    case 0:
      mode = static_cast<std::int32_t>(SnapMode::Parallel);
      angle = record.rad;
      break;
    case 1:
    case 2:
      mode = static_cast<std::int32_t>(record.type == 1 ? SnapMode::Radial : SnapMode::Circle);
      centreX = record.x;
      centreY = record.y;
      break;
    case 3:
      mode = static_cast<std::int32_t>(SnapMode::Curve);
      curvePoints = record.points;
      curveBase = record.points;
      curveEllipse = record.ellipse;
      break;
    case 4:
      mode = static_cast<std::int32_t>(SnapMode::Vanish);
      vanishPoints = record.vanish;
      vanishCount = record.vanishCount;
      break;
    default:
      break;
  }
}

double RoundToStep(double value, double step) {
  const auto c = static_cast<std::int64_t>(value * 1000);
  const auto e = static_cast<std::int64_t>(step * 1000);
  // Also keeps a zero step out of the division below.
  if (e <= 0) return static_cast<double>(RoundHalfUpTruncated(value));
  const std::int64_t q = c / e;
  const std::int64_t r = c % e;
  std::int64_t m = q * e;
  // With step 5, value 7.75 leaves r = 2750, above 2500, and goes up to 10; 7.5 leaves exactly
  // 2500 and stays at 5.
  if (r > e / 2) m += e;
  // A multiple of a fractional step still ends on a whole pixel: value 7 with step 2.5 gives m =
  // 7500, that is 7.5, and returns 8.
  return static_cast<double>(RoundHalfUpTruncated(m / 1000.0));
}

void CMangaAlign::SnapPoint(const TMangaGridSetting& grid, std::int32_t dpi, double x, double y, double& outX,
                            double& outY) const {
  // This result stands when snapping is off, the grid is hidden or its unit is neither 0 nor 1.
  outX = static_cast<double>(RoundHalfUpTruncated(x));
  outY = static_cast<double>(RoundHalfUpTruncated(y));
  if (grid.IsVisible() && shapeSnap == static_cast<std::int32_t>(ShapeSnap::Grid)) {
    if (grid.GetUnit() == 0) {
      outX = RoundToStep(x, grid.GetPixelX());
      outY = RoundToStep(y, grid.GetPixelY());
    } else if (grid.GetUnit() == 1) {
      outX = RoundToStep(x, CmToPixels(grid.GetCmX(), dpi));
      outY = RoundToStep(y, CmToPixels(grid.GetCmY(), dpi));
    }
  }
  // The ruler steps do not depend on the grid being visible.
  if (shapeSnap == static_cast<std::int32_t>(ShapeSnap::RulerCm)) {
    outX = RoundToStep(x, CmToPixels(1.0, dpi));
    outY = RoundToStep(y, CmToPixels(1.0, dpi));
  }
  if (shapeSnap == static_cast<std::int32_t>(ShapeSnap::RulerMm)) {
    outX = RoundToStep(x, CmToPixels(0.1, dpi));
    outY = RoundToStep(y, CmToPixels(0.1, dpi));
  }
}

}  // namespace zenk
