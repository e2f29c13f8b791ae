#pragma once
// Burst lines: radial strokes on the ellipse inscribed in the extent, between an outer and an inner
// fraction of it, each end tapering to a point when asked.
#include <cstdint>
#include <functional>

#include "core/filters/line_filter_param.h"
#include "core/filters/line_stroke.h"
#include "core/raster/geom/rect.h"

namespace zenk {

/// Calls `emit` for every line that is not clipped away, in drawing order, with points already scaled.
void ForEachUniLine(const TUniParam& record, NRECT extent, double scale, double centreX, double centreY,
                    const std::function<void(const TLineStroke&)>& emit);

void DrawUniLines(const TUniParam& record, const NRECT& extent, double scale, double centreX, double centreY);
void DrawUniLines32(TUniParam& record, CImageTile32& plane, const NRECT& extent, double scale, double centreX,
                    double centreY, std::uint32_t colour);
void DrawUniLines8(TUniParam& record, CImageTile8& plane, const NRECT& extent, double scale, double centreX,
                   double centreY, std::uint8_t value);
void DrawUniLines1(TUniParam& record, CImageTile1& plane, const NRECT& extent, double scale, double centreX,
                   double centreY, std::uint8_t bit);

}  // namespace zenk
