/*
 * Draws one line of a line filter into the plane its record targets, as a filled polygon or, in
 * fast mode, as a thin segment that ignores the stroke's width. The filled path turns the stroke
 * into a shape and fills its points on whichever plane is set. The fast path on a 32-bit plane
 * ends in the clipped fixed-point walk, entered with equal opacity at both ends. The clip test
 * stands apart: nothing here calls it, so skipping unseen lines is up to the caller.
 */
#include "core/filters/line_stroke.h"

#include <cstdint>
#include <utility>

#include "core/base/saturate.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/shape.h"

namespace zenk {

// Conservative: a slanted segment can pass a corner of the clip without touching it and still give
// false, which only costs a needless draw. An empty clip gets no special treatment, so a caller
// that takes empty as "no clipping" must test for that first.
bool IsOutsideClip(const NRECT& clip, const CVector2d& a, const CVector2d& b) {
  const double left = clip.x;
  const double top = clip.y;
  const double right = static_cast<double>(clip.x) + clip.w;
  const double bottom = static_cast<double>(clip.y) + clip.h;
  return (a.x < left && b.x < left) || (a.x > right && b.x > right) || (a.y < top && b.y < top) ||
         (a.y > bottom && b.y > bottom);
}

void DrawLineStroke(const TLineFilterParam& record, const TLineStroke& stroke) {
  const CVector2d& a = stroke.first;
  const CVector2d& b = stroke.second;
  if (record.fast) {
    const auto x1 = SaturateCast<std::int32_t>(a.x), y1 = SaturateCast<std::int32_t>(a.y);
    const auto x2 = SaturateCast<std::int32_t>(b.x), y2 = SaturateCast<std::int32_t>(b.y);
    if (record.plane32 != nullptr) DrawLineAATile32Int(*record.plane32, x1, y1, x2, y2, record.colour, 255);
    if (record.plane8 != nullptr) record.plane8->DrawLineAA(x1, y1, x2, y2, record.value, 255);
    if (record.plane1 != nullptr) record.plane1->DrawLine(a.x, a.y, b.x, b.y, record.bit, 255);
    return;
  }
  CShape shape;
  switch (stroke.shape) {
    case StrokeShape::Wedge:
      shape.SetWedge(a.x, a.y, b.x, b.y, stroke.halfWidth);
      break;
    case StrokeShape::Segment:
      shape.SetTaperedSegment(a.x, a.y, stroke.halfWidth, b.x, b.y, stroke.halfWidth);
      break;
    case StrokeShape::Diamond:
      shape.SetSpindle(a.x, a.y, b.x, b.y, stroke.halfWidth, stroke.taperCentre);
      break;
  }
  PolyFillOption option;
  option.Init();
  option.antiAlias = record.antialias;
  option.fourRows = record.antialias;
  if (record.plane32 != nullptr)
    FillPolygonTile32(*record.plane32, shape.GetPoints(), record.colour, 255, option);
  if (record.plane8 != nullptr)
    FillPolygonTile8(*record.plane8, shape.GetPoints(), record.value, 255, option);
  if (record.plane1 != nullptr) FillPolygonTile1(*record.plane1, shape.GetPoints(), record.bit, 255, option);
}

bool DrawLineAATile32(CImageTile32& plane, double x1, double y1, std::uint8_t opacity1, double x2, double y2,
                      std::uint8_t opacity2, std::uint32_t colour) {
  bool swapped = false, xMajor = true;
  if (!ClipLineToRect(x1, y1, x2, y2, NRECT(0, 0, plane.GetWidth(), plane.GetHeight()), swapped, xMajor)) {
    return false;
  }
  std::int32_t o1 = opacity1, o2 = opacity2;
  // When clipping exchanges the endpoints, the opacities must follow, or the ramp would run
  // backwards.
  if (swapped) std::swap(o1, o2);
  const auto ix1 = SaturateCast<std::int32_t>(x1), iy1 = SaturateCast<std::int32_t>(y1);
  const auto ix2 = SaturateCast<std::int32_t>(x2), iy2 = SaturateCast<std::int32_t>(y2);
  const std::int32_t major1 = xMajor ? ix1 : iy1, major2 = xMajor ? ix2 : iy2;
  const std::int32_t minor1 = xMajor ? iy1 : ix1, minor2 = xMajor ? iy2 : ix2;
  const std::int64_t span = std::int64_t{major2} - major1;
  // A span of 0 is a single step with no slope to divide by. From (0, 0) to (4, 1) minorStep is
  // 16384, so at x = 2 minor is 32768 and f is 128: at opacity 255, rows 0 and 1 get 127 and 128.
  const std::int64_t minorStep = span == 0 ? 0 : ((std::int64_t{minor2} - minor1) * 65536) / span;
  // The division truncates toward zero, so the ramp cannot overshoot o2 and the opacity stays
  // within 0..255.
  const std::int64_t opacityStep = span == 0 ? 0 : ((std::int64_t{o2} - o1) * 65536) / span;
  std::int64_t minor = std::int64_t{minor1} * 65536;
  std::int64_t opacity = std::int64_t{o1} * 65536;
  for (std::int64_t major = major1; major <= major2; ++major) {
    const auto f = static_cast<std::uint32_t>((minor >> 8) & 255);
    const auto a = static_cast<std::uint32_t>(opacity >> 16);
    const auto m = static_cast<std::int32_t>(major);
    const auto n = static_cast<std::int32_t>(minor >> 16);
    const auto near = static_cast<std::uint8_t>((255 - f) * a / 255);
    const auto far = static_cast<std::uint8_t>(f * a / 255);
    if (xMajor) {
      plane.PlotOver(m, n, colour, near);
      plane.PlotOver(m, n + 1, colour, far);
    } else {
      plane.PlotOver(n, m, colour, near);
      plane.PlotOver(n + 1, m, colour, far);
    }
    minor += minorStep;
    opacity += opacityStep;
  }
  return true;
}

bool DrawLineAATile32Int(CImageTile32& plane, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2, std::uint32_t colour, std::uint8_t opacity) {
  return DrawLineAATile32(plane, x1, y1, opacity, x2, y2, opacity, colour);
}

}  // namespace zenk
