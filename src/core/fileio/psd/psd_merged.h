#pragma once
// The parts of a layered picture file that need no layers: header probes, the merged image as a 32-bit
// picture or as a 1- or 8-bit image, and the thumbnail that the open dialog previews.
#include <cstdint>
#include <string>

#include "core/fileio/pictures/picture_problem.h"

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

/// Decodes JPEG bytes into an image; the preview loader takes the JPEG codec this way.
using TJpegDecoder = bool (*)(CImage32& image, const std::uint8_t* data, std::int64_t size);

/// True for a file with the right signature; `bpp` is 1 (one-channel bitmap), 8 (one-channel grey) or
/// 32 (everything else).
bool ProbePsdFile(const std::u16string& path, int& bpp);
/// Why the layered reader would refuse the file before reading it: a colour mode beyond CMYK
/// (multichannel, duotone, Lab), a depth other than 8 bits (1 for bitmaps), or a broken header.
PictureProblem PsdRefusal(const std::u16string& path);
/// True for a greyscale file, whatever its channel count.
bool IsPsdGreyscale(const std::u16string& path);

/// The merged image as an opaque or straight-alpha colour picture. Bitmap, grey (with alpha),
/// indexed and RGB files are read; CMYK and the other modes, 16- and 32-bit files and unknown
/// compressions give false. Damaged packed data keeps the channels read so far.
bool ReadPsdMerged32(const std::u16string& path, CImage32& image);
/// The merged image of a one-channel bitmap or grey file into the image of its depth (the other may be
/// null); grey becomes ink as 255 - grey.
bool ReadPsdMerged8(const std::u16string& path, CImage8* image8, CImage1* image1);

/// The thumbnail resource, raw or through `decoder` (null: JPEG thumbnails are not decoded). The file's
/// size goes to `width` and `height` whenever the header could be read. Without a usable thumbnail the
/// image becomes a 128 x 128 checkerboard and the result is false.
bool LoadPsdPreview(const std::u16string& path, CImage32& image, int& width, int& height,
                    TJpegDecoder decoder);

}  // namespace zenk
