#pragma once
// Concentrated lines: a ring of wedges in the ink whose points aim at a centre, the focus lines of comics.
#include <cstdint>
#include <functional>

#include "core/filters/line_filter_param.h"
#include "core/filters/line_stroke.h"
#include "core/raster/geom/rect.h"

namespace zenk {

/// Calls `emit` for every line that is not clipped away, in drawing order, with points already scaled.
/// Reseeding the program's generator before the call is the caller's job. The extent and the centre are
/// in document pixels; the mask's painted bounds replace the extent.
void ForEachConcentLine(const TConcentParam& record, NRECT extent, double scale, double centreX,
                        double centreY, const std::function<void(const TLineStroke&)>& emit);

/// Renders the lines into the record's plane.
void DrawConcentLines(const TConcentParam& record, const NRECT& extent, double scale, double centreX,
                      double centreY);
void DrawConcentLines32(TConcentParam& record, CImageTile32& plane, const NRECT& extent, double scale,
                        double centreX, double centreY, std::uint32_t colour);
void DrawConcentLines8(TConcentParam& record, CImageTile8& plane, const NRECT& extent, double scale,
                       double centreX, double centreY, std::uint8_t value);
void DrawConcentLines1(TConcentParam& record, CImageTile1& plane, const NRECT& extent, double scale,
                       double centreX, double centreY, std::uint8_t bit);

}  // namespace zenk
