/*
 * Draws the dot tool as overlapping squares stepped along a clipped line. StampDot takes the
 * segment from path point index to the next one and hands it to DotLine, on the coverage plane for
 * 32-bit and 8-bit layers and on the layer itself for 1-bit ones. For the coverage plane the line
 * ends are shifted by the offsets; for the layer only the mask lookup is.
 */
#include <cmath>

#include "core/brush/manga_brush.h"
#include "core/raster/geom/clip.h"

namespace zenk {

namespace {

// Squares of n x n pixels every fifth of a pixel along the clipped line, from the smaller to the
// larger end of its main axis.
template <class Plane>
bool DotLine(Plane& plane, double x0, double y0, double x1, double y1, std::int32_t n, std::uint8_t value,
             std::int32_t alpha, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy) {
  bool swapped = false;
  bool xMajor = false;
  if (!ClipLineToRect(x0, y0, x1, y1, NRECT(0, 0, plane.GetWidth(), plane.GetHeight()), swapped, xMajor)) {
    return false;
  }
  double length = std::hypot(x1 - x0, y1 - y0);
  // Avoids a division by zero. Both steps are then 0, and the loop ends after one square.
  if (length == 0) length = 0.1;
  // A line from (0, 0) to (3, 4) has length 5 and steps of 0.12 and 0.16, which is 0.2 pixels
  // along the line.
  const double sx = (x1 - x0) / length / 5;
  const double sy = (y1 - y0) / length / 5;
  const double a0 = xMajor ? x0 : y0;
  const double a1 = xMajor ? x1 : y1;
  double px = x0;
  double py = y0;
  // The test comes last because the start lies on one of the bounds, where the strict comparison
  // fails; testing first would draw nothing.
  do {
    const auto left = static_cast<std::int32_t>(std::trunc(px));
    const auto top = static_cast<std::int32_t>(std::trunc(py));
    for (std::int32_t j = top; j < top + n; ++j) {
      for (std::int32_t i = left; i < left + n; ++i) {
        std::int32_t a = alpha;
        if (mask != nullptr) a = a * mask->GetPixel(i + maskDx, j + maskDy) / 255;
        if (a != 0) plane.PlotLinePixel(i, j, value, a);
      }
    }
    px += sx;
    py += sy;
  } while ((xMajor ? px : py) > std::min(a0, a1) && (xMajor ? px : py) < std::max(a0, a1));
  return true;
}

}  // namespace

bool DotLine8(CImageTile8& plane, double x0, double y0, double x1, double y1, std::int32_t n,
              std::uint8_t value, std::int32_t alpha, const CImageTile8* mask, std::int32_t maskDx,
              std::int32_t maskDy) {
  return DotLine(plane, x0, y0, x1, y1, n, value, alpha, mask, maskDx, maskDy);
}

bool DotLine1(CImageTile1& plane, double x0, double y0, double x1, double y1, std::int32_t n,
              std::uint8_t value, std::int32_t alpha, const CImageTile8* mask, std::int32_t maskDx,
              std::int32_t maskDy) {
  return DotLine(plane, x0, y0, x1, y1, n, value, alpha, mask, maskDx, maskDy);
}

// The dot tool: a line of n x n squares along each path segment, one segment per walk step.
void CMangaBrush::StampDot(TBrushDab& dab, std::int32_t index, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::DotPen)) return;
  dab.lineMode = true;
  const CBrushStroke& stroke = *dab.stroke;
  double pressure = 0, length = 0;
  stroke.EvaluateLinear(index, 0, dab.lineX0, dab.lineY0, pressure, length);
  stroke.EvaluateLinear(index + 1, 0, dab.lineX1, dab.lineY1, pressure, length);
  // The last point starts no segment: with 3 points only indexes 0 and 1 draw. By now the dab
  // already has lineMode and its line ends set.
  if (index < 0 || index + 1 >= stroke.GetCount()) return;
  const std::int32_t n = std::max(stroke.GetBrushInfo()->dotSize, 1);
  if (depth_ == 32 || depth_ == 8) {
    CImageTile8* coverage = depth_ == 32 ? p32_.coveragePlane : p8_.coveragePlane;
    const CImageTile8* mask = depth_ == 32 ? p32_.selectionMask : p8_.selectionMask;
    if (coverage != nullptr) {
      // Value and alpha are both full, so the dab's opacity plays no part at this point.
      DotLine8(*coverage, dab.lineX0 + offsetX_, dab.lineY0 + offsetY_, dab.lineX1 + offsetX_,
               dab.lineY1 + offsetY_, n, 255, 255, mask, 0, 0);
    }
  } else if (depth_ == 1 && p1_.layerPlane != nullptr) {
    // Sets bits only for a dark colour outside erase mode; a light colour clears them just as the
    // eraser does.
    const std::uint8_t value = (!eraseMode_ && IsDarkColor(dab.options->foreColor)) ? 1 : 0;
    DotLine1(*p1_.layerPlane, dab.lineX0, dab.lineY0, dab.lineX1, dab.lineY1, n, value, 255,
             p1_.selectionMask, offsetX_, offsetY_);
  }
  drawn = true;
}

}  // namespace zenk
