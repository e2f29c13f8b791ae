/*
 * Builds a band of parallel strokes around the centre of the extent, or of the mask's painted
 * bounds if there is a mask, and passes them to a callback. Lines are laid out in an upright
 * square, jittered, rotated by the record's angle and tested against the clip before scaling. The
 * generator is not seeded here, so its state on entry decides the jitter. The plane-specific calls
 * store their target in the record and share this path.
 */
#include "core/filters/ryusen_lines.h"

#include <cmath>

#include "core/base/saturate.h"
#include "core/filters/line_ring.h"
#include "core/raster/geom/random.h"

namespace zenk {

void ForEachRyusenLine(const TRyusenParam& record, NRECT extent, double scale,
                       const std::function<void(const TLineStroke&)>& emit) {
  if (record.mask != nullptr) extent = record.mask->GetPaintedBounds();
  const std::int32_t halfW = extent.w / 2;  // the centre in whole pixels
  const std::int32_t halfH = extent.h / 2;
  double cx = extent.x + halfW;
  double cy = extent.y + halfH;
  const double radius = FarthestCornerDistance(extent, cx, cy);
  // Moved after the radius is measured, so the offset shifts the band without changing its size or
  // line count.
  cx -= record.offsetX;
  cy -= record.offsetY;
  const NRECT clip = PlaneClip(record);
  const double side = 2.0 * radius;
  // Radius 500, width 4 and density 0.5 give 1000 / 4 * 0.5 = 125 lines, spaced 8 apart. The count
  // may be fractional: 10.4 runs the loop 11 times.
  const double count = side / record.width * record.density;
  if (!IsDrawableCount(count)) return;
  const double cosA = std::cos(record.angle);
  const double sinA = std::sin(record.angle);
  for (std::int32_t i = 0; i < count; ++i) {
    const double spacing = side / count;
    // A line's length is a fraction of the square's side: length 1, jitter 0.4 and a draw of 0.5
    // give 0.8 of it.
    const double len = (1.0 - RandomUnit() * record.lengthJitter) * record.length;
    CVector2d a(-radius, spacing * i - radius);
    CVector2d b(a.x + side * len, a.y);
    const double shift = record.spacingJitter * RandomUnit() * spacing * 2.0;
    a.y += shift;
    b.y += shift;
    TLineStroke stroke;
    stroke.shape = record.taper ? StrokeShape::Wedge : StrokeShape::Segment;
    stroke.first = CVector2d(cx + a.x * cosA - a.y * sinA, cy + a.x * sinA + a.y * cosA);
    stroke.second = CVector2d(cx + b.x * cosA - b.y * sinA, cy + b.x * sinA + b.y * cosA);
    stroke.halfWidth = scale * record.width * (1.0 + 3.0 * RandomUnit() * record.widthJitter);
    if (!clip.IsEmpty()) {
      // Grown by two spacings, so lines moved by the spacing jitter near the edge are still drawn.
      const std::int32_t d = SaturateCast<std::int32_t>(spacing * 2.0);
      const NRECT grown(clip.x - d, clip.y - d, clip.w + 2 * d, clip.h + 2 * d);
      // Skipped after the three draws of the line, so the clip does not change the jitter of later
      // lines.
      if (IsOutsideClip(grown, stroke.first, stroke.second)) continue;
    }
    // Scaled last, because the clip test above works in unscaled coordinates.
    stroke.first = CVector2d(stroke.first.x * scale, stroke.first.y * scale);
    stroke.second = CVector2d(stroke.second.x * scale, stroke.second.y * scale);
    emit(stroke);
    ReportLine(record, i, count);
  }
}

void DrawRyusenLines(const TRyusenParam& record, const NRECT& extent, double scale) {
  ForEachRyusenLine(record, extent, scale,
                    [&](const TLineStroke& stroke) { DrawLineStroke(record, stroke); });
}

void DrawRyusenLines32(TRyusenParam& record, CImageTile32& plane, const NRECT& extent, double scale,
                       std::uint32_t colour) {
  // The record keeps this pointer after the call, and its other plane pointers stay as the caller
  // set them.
  record.plane32 = &plane;
  record.colour = colour;
  DrawRyusenLines(record, extent, scale);
}

void DrawRyusenLines8(TRyusenParam& record, CImageTile8& plane, const NRECT& extent, double scale,
                      std::uint8_t value) {
  record.plane8 = &plane;
  record.value = value;
  DrawRyusenLines(record, extent, scale);
}

void DrawRyusenLines1(TRyusenParam& record, CImageTile1& plane, const NRECT& extent, double scale,
                      std::uint8_t bit) {
  record.plane1 = &plane;
  record.bit = bit;
  DrawRyusenLines(record, extent, scale);
}

}  // namespace zenk
