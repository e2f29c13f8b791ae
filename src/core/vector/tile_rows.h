#pragma once
// The row form of rasters in the document's chunks (vector rasters, overlay bitmaps): for each row that
// holds a pixel other than 0, the row index as int32 and then the row's bytes (4 a pixel for 32-bit, 1
// for 8-bit, one bit a pixel for 1-bit with pixel x in bit x & 7 of byte x / 8). Empty rows cost nothing.
// The plane's size travels beside the chunk.
#include <cstdint>
#include <vector>

#include "core/base/bit_stream.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

bool WriteTileRows32(const CImageTile32& plane, CBitStream& stream);
bool WriteTileRows8(const CImageTile8& plane, CBitStream& stream);
bool WriteTileRows1(const CImageTile1& plane, CBitStream& stream);
/// Fills a plane already sized from the rows; false (plane cleared) for a row outside the plane, a row
/// given twice or a cut row.
bool ReadTileRows32(const std::vector<std::uint8_t>& data, CImageTile32& plane);
bool ReadTileRows8(const std::vector<std::uint8_t>& data, CImageTile8& plane);
bool ReadTileRows1(const std::vector<std::uint8_t>& data, CImageTile1& plane);

}  // namespace zenk
