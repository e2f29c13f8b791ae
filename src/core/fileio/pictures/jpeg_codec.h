#pragma once
// JPEG files and memory blocks through libjpeg-turbo, at the codec's slow, exact DCT. Decoded pictures
// are opaque. A picture that does not fit in memory shows the memory warning; codec errors give false
// quietly.
#include <cstdint>
#include <string>

#include "core/raster/pixel/image32.h"

namespace zenk {

/// What the open routine tells the artist about a decoded file.
struct TJpegFacts {
  bool incomplete = false;  // the data ended early: the rest of the picture is the codec's grey
  int dpi = 0;              // from the JFIF density, 0 when the file gives none
};

/// An orientation tag turns the picture upright. On failure `facts->incomplete` says whether the file
/// ended before its picture could begin.
bool LoadJpegFile(CImage32& image, const std::u16string& path, TJpegFacts* facts = nullptr);
/// Writes the colours of `image` (alpha is ignored) at `quality` 1..100, with `dpi` as the JFIF density
/// when it is above 0. The old file stays on failure.
bool SaveJpegFile(const CImage32* image, const std::u16string& path, std::uint8_t quality, int dpi = 0);
/// On success `data` is a block from the C allocator holding `size` bytes; the caller frees it.
bool EncodeJpegToMemory(const CImage32& image, std::uint8_t quality, std::uint8_t*& data, std::int64_t& size);
bool DecodeJpegFromMemory(CImage32& image, const std::uint8_t* data, std::int64_t size);

}  // namespace zenk
