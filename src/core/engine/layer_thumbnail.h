#pragma once
// Plane-to-image resampling for thumbnails and previews: nearest (quality 0), area average (1) or six
// samples (3), from the whole plane onto the whole image, over a rectangle of the plane.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

// Over a rectangle of the destination image.
bool ResampleTile32ToImage32(CImage32& image, const CImageTile32& plane, std::int32_t x, std::int32_t y,
                             std::int32_t w, std::int32_t h, std::int32_t quality,
                             const TProgressCallback& progress);
bool ResampleTile8ToImage8(CImage8& image, const CImageTile8& plane, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t quality,
                           const TProgressCallback& progress);
bool ResampleTile1ToImage8(CImage8& image, const CImageTile1& plane, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t quality,
                           const TProgressCallback& progress);
// Over a rectangle of the source plane or image.
bool ResampleRectFromTile32(CImage32& image, const CImageTile32& plane, std::int32_t x, std::int32_t y,
                            std::int32_t w, std::int32_t h, std::int32_t quality,
                            const TProgressCallback& progress);
bool ResampleRectFromTile8(CImage8& image, const CImageTile8& plane, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t quality,
                           const TProgressCallback& progress);
bool ResampleRectFromTile1(CImage8& image, const CImageTile1& plane, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t quality,
                           const TProgressCallback& progress);
bool ResampleRectFromImage32(CImage32& image, const CImage32& source, std::int32_t x, std::int32_t y,
                             std::int32_t w, std::int32_t h, std::int32_t quality,
                             const TProgressCallback& progress);

}  // namespace zenk
