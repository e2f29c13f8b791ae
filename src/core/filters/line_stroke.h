#pragma once
// One line of the line filters, and the quick anti-aliased line that previews draw instead of polygons.
#include <cstdint>

#include "core/filters/line_filter_param.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class StrokeShape {
  /// Base of half-width w across the first point, point at the second.
  Wedge,
  /// Half-width w at both ends.
  Segment,
  /// Points at both ends, half-width w at the taper centre between them.
  Diamond,
};

/// One line in plane pixels, ready to draw.
struct TLineStroke {
  StrokeShape shape = StrokeShape::Wedge;
  CVector2d first;
  CVector2d second;
  double halfWidth = 0.0;
  double taperCentre = 0.5;
};

/// Draws the stroke into the record's plane with its ink at full opacity: a filled polygon, anti-aliased
/// by the record's flag, or in fast mode the plain segment whatever the width.
void DrawLineStroke(const TLineFilterParam& record, const TLineStroke& stroke);

/// Whether both ends lie strictly beyond the same side of `clip`.
bool IsOutsideClip(const NRECT& clip, const CVector2d& a, const CVector2d& b);

/// Two pixels a step across the major axis in 16.16 fixed point, the opacity ramping from one end to
/// the other, composited over the plane. False when the segment misses the plane.
bool DrawLineAATile32(CImageTile32& plane, double x1, double y1, std::uint8_t opacity1, double x2, double y2,
                      std::uint8_t opacity2, std::uint32_t colour);
bool DrawLineAATile32Int(CImageTile32& plane, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2, std::uint32_t colour, std::uint8_t opacity);

}  // namespace zenk
