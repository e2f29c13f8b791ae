#pragma once
// The program's own readers of uncompressed BMP files with a 40-byte header, bottom-up or top-down
// rows and the pixel data right after the palette: 1-bit (the darker palette entry is ink), 8-bit grey into
// ink, 8-bit coloured and 24-bit into colour images; and one that reads every layout of pixels as colour.
// What none of them takes goes to the desktop's codec.
#include <string>

#include "core/base/progress.h"
#include "core/fileio/pictures/picture_problem.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

/// The file's bit count (1, 8 or 24 only), whether it is compressed (then false), and whether the
/// palette is not plain ink: for 8 bits an entry that is not grey, for 1 bit anything but black and
/// white.
bool ProbeBmpFile(const std::u16string& path, int& bpp, bool& compressed, bool& coloured);

/// Why a BMP file that no reader took was refused: a JPEG or PNG picture inside it, 64 bits a pixel,
/// or (for anything else) unreadable.
PictureProblem BmpRefusal(const std::u16string& path);

/// `dpi` comes from the horizontal resolution field, which may be 0.
bool ReadBmpToImage1(CImage1& image, const std::u16string& path, int& dpi, const TProgressCallback& progress);
bool ReadBmpToImage8(CImage8& image, const std::u16string& path, int& dpi, const TProgressCallback& progress);
bool ReadBmp8ToImage32(CImage32& image, const std::u16string& path, int& dpi,
                       const TProgressCallback& progress);
bool ReadBmp24ToImage32(CImage32& image, const std::u16string& path, int& dpi,
                        const TProgressCallback& progress);

/// Any BMP of pixels, as colour: every header from the oldest to the fifth, 1 to 32 bits, RLE4 and RLE8
/// (pixels the runs skip take the first palette entry), bit fields of any width (an alpha mask keeps its
/// transparency), rows either way up. False for what it does not know, such as an embedded JPEG or PNG.
/// A file that ends before its pixels do gives what it holds, and `incomplete` (when given) says so.
bool ReadBmpAnyToImage32(CImage32& image, const std::u16string& path, int& dpi,
                         const TProgressCallback& progress, bool* incomplete = nullptr);

}  // namespace zenk
