#pragma once
// The channel image data of one layer channel, written from a rectangle of a tile plane. The caller
// writes the 16-bit compression field first; the writers write everything after it and return that
// byte count. Channels 0 to 3 are red, green, blue and transparency. An 8-bit or 1-bit layer becomes
// an RGB layer in its layer colour whose transparency is the ink.
//
// Write errors are not returned: they set the file's write-failed flag, which the caller tests.
#include <cstdint>

#include "core/base/file_seek.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// The four channels of a rectangle inside a colour plane, packed, one after another, each with its
/// compression field: the bytes the four packed `WritePsdChannel32` calls give, each row read once.
/// `lengths` receives each channel's byte count with its field. False, having written nothing, where the
/// rectangle leaves the plane.
bool WritePsdChannels32Packed(CFileSeek& file, CImageTile32& plane, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t height, std::int64_t (&lengths)[4]);
std::int64_t WritePsdChannel32(CFileSeek& file, CImageTile32& plane, int channel, bool rle, std::int32_t x,
                               std::int32_t y, std::int32_t width, std::int32_t height);
/// `colour` is 0xRRGGBB.
std::int64_t WritePsdChannel8(CFileSeek& file, CImageTile8& plane, std::uint32_t colour, int channel,
                              bool rle, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height);
std::int64_t WritePsdChannel1(CFileSeek& file, CImageTile1& plane, std::uint32_t colour, int channel,
                              bool rle, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height);

}  // namespace zenk
