/*
 * Turns a burst-line record into radial strokes. ForEachUniLine goes once round an ellipse, places
 * each line by fractions of the radii, drops those outside the clip and hands the rest, scaled, to
 * a callback. DrawUniLines draws them through the record, so the depth-specific entries first
 * store their plane and ink there.
 */
#include "core/filters/uni_lines.h"

#include <cmath>
#include <utility>

#include "core/filters/line_ring.h"
#include "core/raster/geom/random.h"

namespace zenk {
namespace {

// May swap the stroke's ends, so it runs once per stroke, after both points are final and before
// the stroke is emitted.
StrokeShape ShapeOf(const TUniParam& record, TLineStroke& stroke) {
  if (record.outsideTaper && record.insideTaper) return StrokeShape::Diamond;
  if (!record.outsideTaper && !record.insideTaper) return StrokeShape::Segment;
  // The wedge's base lies on the first point: the outer end unless the outside tapers.
  if (record.outsideTaper) std::swap(stroke.first, stroke.second);
  return StrokeShape::Wedge;
}

}  // namespace

void ForEachUniLine(const TUniParam& record, NRECT extent, double scale, double centreX, double centreY,
                    const std::function<void(const TLineStroke&)>& emit) {
  // A mask replaces the caller's extent, so the radii follow the painted area while the centre
  // stays the caller's.
  if (record.mask != nullptr) extent = record.mask->GetPaintedBounds();
  const double cx = centreX - record.offsetX;
  const double cy = centreY - record.offsetY;
  const NRECT clip = PlaneClip(record);
  const std::int32_t halfW = extent.w / 2;  // whole pixels
  const std::int32_t halfH = extent.h / 2;
  const double rx = halfW;
  const double ry = halfH;
  const double reach = std::sqrt(rx * rx + ry * ry);
  // One line per width along a circle through the extent's corners, times density: a 600 x 800
  // extent has reach 500, so width 2 and density 0.5 give about 785.4, and the loop emits up to
  // 786 strokes.
  const double count = kTwoPi * reach / record.width * record.density;
  if (!IsDrawableCount(count)) return;
  const double step = kTwoPi / count;
  for (std::int32_t i = 0; i < count; ++i) {
    const double angle = i * step + RandomUnit() * step * record.spacingJitter;
    const double len = (1.0 - RandomUnit() * record.lengthJitter) * record.length;
    // A stroke shortened by the jitter stays centred in the band; the offset jitter pushes it inward.
    const double off = record.offsetJitter * RandomUnit() + (record.length - len) * 0.5;
    // Fractions of the radii, 1 at the rim: length 0.4 shortened to 0.3 without offset jitter
    // gives off 0.05, so the stroke runs from 0.95 to 0.65, still centred on 0.8.
    double outer = 1.0 - off;
    double inner = 1.0 - len - off;
    if (record.waveCount > 0) {
      const double t = (angle - record.wavePhase * kTwoPi) * record.waveCount;
      const double wave = std::sin(t) * record.waveAmplitude;
      // Subtracting the amplitude once more keeps the shift inward: with 0.1 it runs from 0 where
      // the sine is -1 to 0.2 where it is 1.
      outer = outer - wave - record.waveAmplitude;
      inner = inner - wave - record.waveAmplitude;
    }
    outer = Clamp01(outer);
    inner = Clamp01(inner);
    TLineStroke stroke;
    stroke.first = CVector2d(cx + std::cos(angle) * rx * outer, cy + std::sin(angle) * ry * outer);
    stroke.second = CVector2d(cx + std::cos(angle) * rx * inner, cy + std::sin(angle) * ry * inner);
    stroke.halfWidth = scale * record.width * (1.0 + 3.0 * RandomUnit() * record.widthJitter);
    stroke.taperCentre = record.taperCentre;
    // Tested before scaling, since clip is compared with unscaled points. The line's four random
    // draws are already made, so clipping it does not change how many draws precede the next line.
    if (!clip.IsEmpty() && IsOutsideClip(clip, stroke.first, stroke.second)) continue;
    stroke.first = CVector2d(stroke.first.x * scale, stroke.first.y * scale);
    stroke.second = CVector2d(stroke.second.x * scale, stroke.second.y * scale);
    stroke.shape = ShapeOf(record, stroke);
    emit(stroke);
    ReportLine(record, i, count);
  }
}

void DrawUniLines(const TUniParam& record, const NRECT& extent, double scale, double centreX,
                  double centreY) {
  ForEachUniLine(record, extent, scale, centreX, centreY,
                 [&](const TLineStroke& stroke) { DrawLineStroke(record, stroke); });
}

void DrawUniLines32(TUniParam& record, CImageTile32& plane, const NRECT& extent, double scale, double centreX,
                    double centreY, std::uint32_t colour) {
  record.plane32 = &plane;
  record.colour = colour;
  DrawUniLines(record, extent, scale, centreX, centreY);
}

void DrawUniLines8(TUniParam& record, CImageTile8& plane, const NRECT& extent, double scale, double centreX,
                   double centreY, std::uint8_t value) {
  record.plane8 = &plane;
  record.value = value;
  DrawUniLines(record, extent, scale, centreX, centreY);
}

void DrawUniLines1(TUniParam& record, CImageTile1& plane, const NRECT& extent, double scale, double centreX,
                   double centreY, std::uint8_t bit) {
  record.plane1 = &plane;
  record.bit = bit;
  DrawUniLines(record, extent, scale, centreX, centreY);
}

}  // namespace zenk
