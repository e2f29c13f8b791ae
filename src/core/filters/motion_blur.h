#pragma once
// Motion blur: smears a 32-bit or 8-bit plane along one direction, the same distance to both sides.
#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// Blurs `source` into `dest` over the record's tile range. `strength` is the reach in pixels to each
/// side (2 * strength samples a side at half-pixel steps); `angle` is in radians from +x toward +y.
void MotionBlurTiles32(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest,
                       double strength, double angle);
void MotionBlurTiles8(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest,
                      double strength, double angle);

/// Blurs the plane in place (through a copy of it).
bool FilterMotionBlur32(const TFilterParam& param, CImageTile32& plane, double strength, double angle);
bool FilterMotionBlur8(const TFilterParam& param, CImageTile8& plane, double strength, double angle);

}  // namespace zenk
