#pragma once
// Writes tile planes as uncompressed bottom-up BMP files: 24-bit colour composited on white, 8-bit grey
// (255 - ink) and 1-bit black and white. A missing tile reads as transparent or as no ink. The file is
// replaced only when everything was written; a failed write gives false and leaves the old file.
#include <string>

#include "core/base/progress.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

bool WriteBmp24(CImageTile32& plane, const std::u16string& path, int dpi, const TProgressCallback& progress);
bool WriteBmp8(CImageTile8& plane, const std::u16string& path, int dpi, const TProgressCallback& progress);
bool WriteBmp1(CImageTile1& plane, const std::u16string& path, int dpi, const TProgressCallback& progress);

}  // namespace zenk
