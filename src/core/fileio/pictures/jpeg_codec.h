#pragma once
// JPEG files and memory blocks through libjpeg-turbo, at the codec's slow, exact DCT. Decoded pictures
// are opaque. A picture that does not fit in memory shows the memory warning; codec errors give false
// quietly.
#include <cstdint>
#include <string>

#include "core/raster/pixel/image32.h"

namespace zenk {

bool LoadJpegFile(CImage32& image, const std::u16string& path);
/// Writes the colours of `image` (alpha is ignored) at `quality` 1..100. The old file stays on failure.
bool SaveJpegFile(const CImage32* image, const std::u16string& path, std::uint8_t quality);
/// On success `data` is a block from the C allocator holding `size` bytes; the caller frees it.
bool EncodeJpegToMemory(const CImage32& image, std::uint8_t quality, std::uint8_t*& data, std::int64_t& size);
bool DecodeJpegFromMemory(CImage32& image, const std::uint8_t* data, std::int64_t size);

}  // namespace zenk
