#pragma once
// Writes tile planes as uncompressed little-endian TIFF files with one strip: RGB composited on white,
// and 8-bit and 1-bit ink as WhiteIsZero, so that 255 and 1 are black. The file is replaced only when
// everything was written.
#include <cstdint>
#include <string>

#include "core/base/file_seek.h"
#include "core/base/progress.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

bool WriteTiff24(CImageTile32& plane, int dpi, const std::u16string& path, const TProgressCallback& progress);
bool WriteTiff8(CImageTile8& plane, int dpi, const std::u16string& path, const TProgressCallback& progress);
bool WriteTiff1(CImageTile1& plane, int dpi, const std::u16string& path, const TProgressCallback& progress);

/// One 12-byte directory entry; a SHORT value sits in the low 16 bits of the value field.
void WriteTiffEntry(CFileSeek& file, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                    std::uint32_t value);

}  // namespace zenk
