#pragma once
// Writes tile planes as PNG files: 8-bit grey (ink as 255 - value), 1-bit grey (ink as black), 8-bit
// RGB with the alpha dropped as it is, or RGBA; with `dpi` above 0 as the physical resolution. A libpng error
// or a failed write gives false and leaves the old file.
#include <string>

#include "core/base/progress.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

bool WritePngGray8(const std::u16string& path, CImageTile8& plane, const TProgressCallback& progress,
                   int dpi = 0);
bool WritePngGray1(const std::u16string& path, CImageTile1& plane, const TProgressCallback& progress,
                   int dpi = 0);
bool WritePngRgb32(const std::u16string& path, CImageTile32& plane, const TProgressCallback& progress,
                   int dpi = 0);
bool WritePngRgba32(const std::u16string& path, CImageTile32& plane, const TProgressCallback& progress,
                    int dpi = 0);

}  // namespace zenk
