#pragma once
// One plane row in the byte form a picture file stores. Rows outside the plane and missing tiles read
// as transparent or as no ink.
#include <cstdint>

#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class TRowOrder { Rgb, Bgr };

/// Three bytes a pixel, the pixel composited onto opaque white.
void ReadRowOnWhite(CImageTile32& plane, std::int32_t y, std::uint8_t* out, TRowOrder order);
/// R, G, B as stored (alpha dropped), or R, G, B, A.
void ReadRowRgb(CImageTile32& plane, std::int32_t y, std::uint8_t* out);
void ReadRowRgba(CImageTile32& plane, std::int32_t y, std::uint8_t* out);
/// The ink values as they are, or as grey (255 - ink).
void ReadRowInk(CImageTile8& plane, std::int32_t y, std::uint8_t* out);
void ReadRowInverted(CImageTile8& plane, std::int32_t y, std::uint8_t* out);
/// (width + 7) / 8 bytes, the leftmost pixel in the most significant bit, 1 = ink.
void ReadRowMsbFirst(CImageTile1& plane, std::int32_t y, std::uint8_t* out);
/// One grey byte a pixel: 0 for ink, 255 for paper.
void ReadRowGrey1(CImageTile1& plane, std::int32_t y, std::uint8_t* out);

}  // namespace zenk
