/*
 * Generates the wedges of a focus-line ring and draws them into a colour, grey or one-bit plane.
 * The three plane entry points store their target and ink in the record, then share
 * DrawConcentLines, which passes each stroke from ForEachConcentLine to DrawLineStroke. Geometry
 * is worked out unscaled and scaled just before a stroke is emitted.
 */
#include "core/filters/concent_lines.h"

#include <cmath>

#include "core/filters/line_ring.h"
#include "core/raster/geom/random.h"

namespace zenk {

void ForEachConcentLine(const TConcentParam& record, NRECT extent, double scale, double centreX,
                        double centreY, const std::function<void(const TLineStroke&)>& emit) {
  if (record.mask != nullptr) extent = record.mask->GetPaintedBounds();
  // Measured in document coordinates, before the layer offset is taken off the centre below;
  // extent and centre must share one coordinate system here.
  double radius = FarthestCornerDistance(extent, centreX, centreY);
  const double cx = centreX - record.offsetX;
  const double cy = centreY - record.offsetY;
  const NRECT clip = PlaneClip(record);
  // Circumference over line width, times density: radius 1000, width 4 and density 1 give about
  // 1571 lines.
  const double count = kTwoPi * radius / record.width * record.density;
  if (!IsDrawableCount(count)) return;
  double sx = 1.0, sy = 1.0;
  // The sign of the aspect picks the squeezed axis: 0.5 scales y by 0.75, -0.5 scales x by 0.75.
  if (record.aspect > 0) sy = 1.0 - record.aspect / 2.0;
  if (record.aspect < 0) sx = 1.0 + record.aspect / 2.0;
  // The squeezed ring must still reach the corners; the count stays that of the round ring.
  radius *= 1.0 + std::fabs(record.aspect) / 2.0;
  const double step = kTwoPi / count;
  // The count is fractional, so the loop rounds it up: 10.5 gives 11 lines, the last only half a
  // step before the full turn.
  for (std::int32_t i = 0; i < count; ++i) {
    const double angle = i * step + RandomUnit() * step * record.spacingJitter;
    double outer = 1.0;
    // A fraction of the radius. Length 0.5, jitter 0.4 and a draw of 0.5 give 1 - 0.8 x 0.5 = 0.6.
    double inner = 1.0 - (1.0 - RandomUnit() * record.lengthJitter) * record.length;
    if (record.waveCount > 0) {
      const double t = (angle - record.wavePhase * kTwoPi) * record.waveCount;
      // With a positive amplitude the wave only moves the inner end toward the centre, by 0 to
      // twice the amplitude; the clamp below stops it at the centre.
      inner = inner - std::sin(t) * record.waveAmplitude - record.waveAmplitude;
    }
    outer = Clamp01(outer) * radius;
    inner = Clamp01(inner) * radius;
    TLineStroke stroke;
    stroke.shape = StrokeShape::Wedge;
    stroke.first = CVector2d(cx + std::cos(angle) * outer * sx, cy + std::sin(angle) * outer * sy);
    stroke.second = CVector2d(cx + std::cos(angle) * inner * sx, cy + std::sin(angle) * inner * sy);
    stroke.halfWidth = scale * record.width * (1.0 + 3.0 * RandomUnit() * record.widthJitter);
    // This comes after all three random draws, so a clipped line uses up as many as a drawn one
    // and the later lines keep their shape. The points are still unscaled here.
    if (!clip.IsEmpty() && IsOutsideClip(clip, stroke.first, stroke.second)) continue;
    stroke.first = CVector2d(stroke.first.x * scale, stroke.first.y * scale);
    stroke.second = CVector2d(stroke.second.x * scale, stroke.second.y * scale);
    emit(stroke);
    ReportLine(record, i, count);
  }
}

void DrawConcentLines(const TConcentParam& record, const NRECT& extent, double scale, double centreX,
                      double centreY) {
  ForEachConcentLine(record, extent, scale, centreX, centreY,
                     [&](const TLineStroke& stroke) { DrawLineStroke(record, stroke); });
}

void DrawConcentLines32(TConcentParam& record, CImageTile32& plane, const NRECT& extent, double scale,
                        double centreX, double centreY, std::uint32_t colour) {
  // The record keeps this pointer after the call, so the plane must outlive any further drawing
  // with the record.
  record.plane32 = &plane;
  record.colour = colour;
  DrawConcentLines(record, extent, scale, centreX, centreY);
}

void DrawConcentLines8(TConcentParam& record, CImageTile8& plane, const NRECT& extent, double scale,
                       double centreX, double centreY, std::uint8_t value) {
  record.plane8 = &plane;
  record.value = value;
  DrawConcentLines(record, extent, scale, centreX, centreY);
}

void DrawConcentLines1(TConcentParam& record, CImageTile1& plane, const NRECT& extent, double scale,
                       double centreX, double centreY, std::uint8_t bit) {
  record.plane1 = &plane;
  record.bit = bit;
  DrawConcentLines(record, extent, scale, centreX, centreY);
}

}  // namespace zenk
