#pragma once
// The pictures the pattern library makes of a pattern: the image repeated over a larger one (the tile
// strip and the paste dialog's pattern box), the 50 x 50 thumbnail, and the PNG files they are kept in.
#include <cstdint>
#include <string>

#include "core/base/progress.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

inline constexpr std::int32_t kPatternThumbSide = 50;
inline constexpr std::int32_t kPatternTileWidth = 256;
inline constexpr std::int32_t kPatternTileHeight = 128;

// Each fills the whole destination with the source repeated from the origin: destination pixel (x, y)
// takes source pixel (x mod width, y mod height), composited over what the destination holds.
/// The source colour at full opacity.
void TileImage32(CImage32& destination, const CImage32& source);
/// Black with the source value as opacity.
void TileImage8(CImage32& destination, const CImage8& source);
/// Black where the source bit is set; the destination stays where it is clear.
void TileImage1(CImage32& destination, const CImage1& source);

/// The 50 x 50 thumbnail: the source fitted into the square with its aspect, centred on transparent
/// black, with a half-dark frame around it. False when no image could be had.
bool MakePatternThumbnail(const CImage32& source, CImage32& thumbnail);
/// The 256 x 128 tile strip: the source repeated over transparent black.
bool MakePatternTileImage(const CImage32& source, CImage32& tile);

/// An 8-bit RGBA PNG of the image, written through a temporary file beside `path`; false (and the old
/// file kept) when it cannot be written.
bool WritePngImage32(const std::u16string& path, const CImage32& image, const TProgressCallback& progress);

}  // namespace zenk
