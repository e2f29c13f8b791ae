#pragma once
// Flow lines: a square band of parallel lines centred on the extent, all in one direction, each starting
// on the band's edge and, with the taper, thinning to a point.
#include <cstdint>
#include <functional>

#include "core/filters/line_filter_param.h"
#include "core/filters/line_stroke.h"
#include "core/raster/geom/rect.h"

namespace zenk {

/// Calls `emit` for every line that is not clipped away, in drawing order, with points already scaled.
void ForEachRyusenLine(const TRyusenParam& record, NRECT extent, double scale,
                       const std::function<void(const TLineStroke&)>& emit);

void DrawRyusenLines(const TRyusenParam& record, const NRECT& extent, double scale);
void DrawRyusenLines32(TRyusenParam& record, CImageTile32& plane, const NRECT& extent, double scale,
                       std::uint32_t colour);
void DrawRyusenLines8(TRyusenParam& record, CImageTile8& plane, const NRECT& extent, double scale,
                      std::uint8_t value);
void DrawRyusenLines1(TRyusenParam& record, CImageTile1& plane, const NRECT& extent, double scale,
                      std::uint8_t bit);

}  // namespace zenk
