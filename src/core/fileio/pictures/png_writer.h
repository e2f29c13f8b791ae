#pragma once
// Writes tile planes as 8-bit PNG files: grey (ink as 255 - value, 1-bit ink as black),
// RGB with the alpha dropped as it is, or RGBA. No resolution chunk is written. A libpng error or a
// failed write gives false and leaves the old file.
#include <string>

#include "core/base/progress.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

bool WritePngGray8(const std::u16string& path, CImageTile8& plane, const TProgressCallback& progress);
bool WritePngGray1(const std::u16string& path, CImageTile1& plane, const TProgressCallback& progress);
bool WritePngRgb32(const std::u16string& path, CImageTile32& plane, const TProgressCallback& progress);
bool WritePngRgba32(const std::u16string& path, CImageTile32& plane, const TProgressCallback& progress);

}  // namespace zenk
