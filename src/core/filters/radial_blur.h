#pragma once
// Radial blur: smears every pixel along the line through a centre, the farther from the centre the more.
#include <cstdint>

#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// Blurs `source` into `dest` over the record's tile range, about (centreX, centreY) in plane pixels. A
/// pixel at the distance of the plane's diagonal is smeared `strength` pixels to each side. The 32-bit
/// form caps the distance at the diagonal; the 8-bit form does not.
void RadialBlurTiles32(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest,
                       double strength, std::int32_t centreX, std::int32_t centreY);
void RadialBlurTiles8(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest,
                      double strength, std::int32_t centreX, std::int32_t centreY);

/// Blurs the plane in place (through a copy of it).
bool FilterRadialBlur32(const TFilterParam& param, CImageTile32& plane, double strength, std::int32_t centreX,
                        std::int32_t centreY);
bool FilterRadialBlur8(const TFilterParam& param, CImageTile8& plane, double strength, std::int32_t centreX,
                       std::int32_t centreY);

}  // namespace zenk
