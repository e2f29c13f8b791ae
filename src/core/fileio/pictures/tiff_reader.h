#pragma once
// Reads the uncompressed little-endian TIFF files this program writes, and compatible ones: "II", the
// first directory at byte 8, one strip, 1-bit or 8-bit grey (WhiteIsZero or BlackIsZero) or 8,8,8 RGB.
// Anything else (other byte order, compression, several strips, palette, planar or 16-bit data, or
// pixel data that ends early) gives false with the images untouched.
#include <string>

#include "core/base/progress.h"
#include "core/fileio/pictures/picture_problem.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

/// The image matching the file's depth must be given; the others may be null. On success `bpp` is 24
/// (the colour image was filled), 8 or 1, and `dpi` the file's resolution when it has one.
bool ReadTiffFile(CImage32* image32, CImage8* image8, CImage1* image1, int& dpi, int& bpp,
                  const std::u16string& path, const TProgressCallback& progress);

/// What the first directory of any TIFF file says, in either byte order: for the files that
/// `ReadTiffFile` leaves to libtiff, their orientation and resolution, and for a file that no reader
/// takes, whether it is cut short.
struct TTiffSummary {
  bool parsed = false;            // a TIFF header and a whole first directory
  std::uint32_t orientation = 1;  // 1 stored upright; 2 to 8 mirrored or turned
  int dpi = 0;                    // 0 when the file gives none
  bool truncated = false;         // a strip, tile or value that decoding reads lies past the end
};
TTiffSummary InspectTiffFile(const std::u16string& path);
/// Why a file that libtiff could not decode was refused: cut short, or damaged.
PictureProblem TiffRefusal(const TTiffSummary& summary);

}  // namespace zenk
