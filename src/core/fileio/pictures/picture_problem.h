#pragma once
// Why a picture file could not be opened, or what the artist should know about one that was.
#include <cstdint>

namespace zenk {

enum class PictureProblem : std::int32_t {
  None = 0,
  Unreadable = 1,   // not a picture of its kind, or damaged
  Incomplete = 2,   // the file ends before its picture does
  Compression = 3,  // a compression no reader here decodes
  BitDepth = 4,     // a sample size no reader here takes
  ColourMode = 5,   // a colour model no reader here converts
  NoMemory = 6,     // the picture does not fit in memory (already said)
  // Kinds of file that no reader here takes, named in the refusal.
  JpegInBmp = 7,       // a BMP file holding a JPEG picture
  PngInBmp = 8,        // a BMP file holding a PNG picture
  Bmp64 = 9,           // a BMP file of 64 bits a pixel
  LargeDocument = 10,  // the large document form of PSD (version 2), whatever its name
};

}  // namespace zenk
