/*
 * Stamps the dabs of the pen and the eraser, which share one routine and differ in spacing,
 * softness and the value written. At 32 and 8 bits a dab goes into the coverage plane and the
 * layer is left untouched here; at 1 bit it is drawn straight into the layer. Large plain dabs
 * without a selection take a fast row fill, and the others go through the general dab rasteriser.
 */
#include <cmath>

#include "core/brush/manga_brush.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/dab/dab.h"

namespace zenk {

namespace {

// Used by the pen and by the hard eraser; the soft eraser takes the wider step below.
constexpr double kPenSpacing = 0.1;
constexpr double kSoftEraseSpacing = 0.15;

TDabSampling ToDabSampling(const TBrushSampling& s) {
  return {s.n, s.stepX, s.stepY};
}

}  // namespace

// Fills a circle as one solid run per row, with no edge smoothing. Returns false if the radius is
// out of range or the box misses the plane.
bool HardCircle8(CImageTile8& plane, double x, double y, double r, std::uint8_t value, std::uint8_t opacity,
                 bool max) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(r > 0 && r <= 2000)) return false;
  // The 2 extra pixels make up for truncation: x = 10.5 with r = 3 gives columns 7 to 14, and the
  // circle ends at 13.5.
  NRECT box(static_cast<std::int32_t>(std::trunc(x - r)), static_cast<std::int32_t>(std::trunc(y - r)),
            static_cast<std::int32_t>(std::trunc(2 * r + 2)),
            static_cast<std::int32_t>(std::trunc(2 * r + 2)));
  NRECT clipped;
  NRECT::Intersect(clipped, box, NRECT(0, 0, plane.GetWidth(), plane.GetHeight()));
  if (clipped.IsEmpty()) return false;
  TFillOp8 fill;
  fill.mode = max ? 6 : 2;
  fill.value = value;
  fill.opacity = opacity;
  for (std::int32_t row = clipped.y; row < clipped.y + clipped.h; ++row) {
    // Half the chord of this row: with r = 5 and dy = 3, w is 4, so x = 20 fills 16 to 24. Rows
    // that miss the circle would need the root of a negative number and are skipped.
    const double dy = row - y;
    const double w2 = r * r - dy * dy;
    if (w2 <= 0) continue;
    const double w = std::sqrt(w2);
    auto xa = static_cast<std::int32_t>(std::trunc(x - w));
    auto xb = static_cast<std::int32_t>(std::trunc(x + w));
    // Has to come before the clamping, which would turn a run lying outside the plane into a zero
    // or negative width.
    if (xb < 0 || xa >= plane.GetWidth()) continue;
    xb = std::min(xb, plane.GetWidth() - 1);
    xa = std::max(xa, 0);
    plane.FillRectOp(fill, xa, row, xb - xa + 1, 1);
  }
  return true;
}

void CMangaBrush::StampPen(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Pen)) return;
  if (!firstDab_ && d < kPenSpacing) return;
  StampPenOrErase(dab, false, drawn);
}

void CMangaBrush::StampErase(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Erase)) return;
  const bool soft = dab.stroke->GetBrushInfo()->softEdge;
  // A skipped dab leaves both the dirty box and drawn unchanged.
  if (!firstDab_ && d < (soft ? kSoftEraseSpacing : kPenSpacing)) return;
  StampPenOrErase(dab, true, drawn);
}

void CMangaBrush::StampPenOrErase(TBrushDab& dab, bool erase, bool& drawn) {
  const TStrokeOptions& options = *dab.options;
  const bool soft = erase && dab.stroke->GetBrushInfo()->softEdge;
  // Taken from the options and not from param, so forcing antiAlias in the 1-bit branch does not
  // change this choice.
  const bool hard = dab.radius > dab.hardThreshold && !options.dither && !options.antiAlias && !soft;
  AddDabBox(dab);

  TDabParam8 param;
  param.opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
  param.antiAlias = options.antiAlias;
  param.noise = options.dither;
  param.sampling = ToDabSampling(dab.sampling);

  // Coverage does not record whether the dab draws or erases; here erase matters only through
  // soft.
  if (depth_ == 32 || depth_ == 8) {
    CImageTile8* coverage = depth_ == 32 ? p32_.coveragePlane : p8_.coveragePlane;
    const CImageTile8* mask = depth_ == 32 ? p32_.selectionMask : p8_.selectionMask;
    if (coverage != nullptr) {
      param.value = 255;
      param.keepMax = !soft;
      param.profile = soft;
      // Work planes and the mask are document-sized: the dab goes there at its document position.
      const double x = dab.x + offsetX_;
      const double y = dab.y + offsetY_;
      // HardCircle8 takes no mask, so any selection forces the general path.
      if (hard && mask == nullptr) {
        HardCircle8(*coverage, x, y, dab.radius, param.value, param.opacity, param.keepMax);
      } else {
        DrawDab8(*coverage, mask, 0, 0, x, y, dab.radius, param);
      }
    }
  } else if (depth_ == 1 && p1_.layerPlane != nullptr) {
    // Ink is set only when drawing with a dark colour; erasing or a light colour writes 0.
    param.value = (!erase && !eraseMode_ && IsDarkColor(options.foreColor)) ? 1 : 0;
    param.antiAlias = true;
    if (hard && p1_.selectionMask == nullptr) {
      p1_.layerPlane->FillCircle(dab.x, dab.y, dab.radius, param);
    } else {
      // Here the dab stays at layer position and the mask is shifted instead, the reverse of the
      // coverage case.
      DrawDab1(*p1_.layerPlane, p1_.selectionMask, offsetX_, offsetY_, dab.x, dab.y, dab.radius, param);
    }
  }
  drawn = true;
}

}  // namespace zenk
