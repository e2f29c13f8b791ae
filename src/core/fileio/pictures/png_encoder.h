#pragma once
// The PNG encoder of the picture writers: 8 bits a sample (1 for a grey page of black and white), no
// interlace, the sBIT chunk, the physical resolution (pHYs) when one is given, and the image data. Rows are
// filtered as libpng does by default (each row takes the filter whose output has the smallest sum of absolute
// values) and deflated at zlib's default level in blocks of a fixed number of rows on the workers; the blocks
// join into one zlib stream. The bytes depend only on the pixels, not on the number of processors.
#include <cstdint>
#include <cstdio>
#include <functional>

#include "core/base/progress.h"

namespace zenk {

enum class PngColour : std::uint8_t { Grey = 0, Rgb = 2, Rgba = 6 };

struct TPngLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  PngColour colour = PngColour::Rgb;
  std::int32_t bits = 8;  // 8, or 1 for grey: the row source still gives a byte a pixel, 0 or 255
  std::int32_t dpi = 0;   // written as pixels per metre when above 0
};

/// Fills row `y`: width x channels bytes. Called on the calling thread, rows in order.
using TPngRowSource = std::function<void(std::int32_t y, std::uint8_t* row)>;

/// The samples a pixel of the colour type holds: 1, 3 or 4.
int PngChannels(PngColour colour);

/// Writes the whole file to the stream; false for a side below 1 or beyond 2^31 - 1, a compression
/// failure or a failed write (the stream's error flag is the caller's to check after closing).
bool WritePngStream(std::FILE* file, const TPngLayout& layout, const TPngRowSource& rows,
                    const TProgressCallback& progress);

}  // namespace zenk
