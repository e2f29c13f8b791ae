#pragma once
// Rectangle blits between tile planes of different depths, row by row through the planes' row buffers
// (a worker slot's buffers when the record names one). False when the clipped rectangle is empty.
#include <cstdint>

#include "core/raster/tile/tile_plane.h"

namespace zenk {

bool BltTile8ToTileRect(const TBltOp8& op, CImageTile1& destination, std::int32_t dx, std::int32_t dy,
                        const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                        std::int32_t h);
bool BltTile1ToTileRect(const TBltOp8& op, CImageTile1& destination, std::int32_t dx, std::int32_t dy,
                        const CImageTile1& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                        std::int32_t h);
bool BltTile32ToTile8Rect(const TBltOp8& op, CImageTile8& destination, std::int32_t dx, std::int32_t dy,
                          const CImageTile32& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                          std::int32_t h);

}  // namespace zenk
