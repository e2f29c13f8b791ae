#pragma once
// One-shot zlib compression of whole buffers in memory (the zlib format with its header and Adler-32
// trailer), for document chunks, thumbnails and tiles.
#include <cstddef>

namespace zenk {

/// Inflates all of `source` into `destination`. False, with `written` 0, for a truncated or corrupt
/// stream or a destination too small for the whole output.
bool ZlibUncompress(const void* source, std::size_t sourceLength, void* destination, std::size_t& written,
                    std::size_t capacity);

/// Deflates all of `source` at the default level. False, with `written` 0, when the destination is too
/// small; `ZlibCompressBound` gives a size that always suffices.
bool ZlibCompress(const void* source, std::size_t sourceLength, void* destination, std::size_t& written,
                  std::size_t capacity);

/// Largest compressed size of `sourceLength` bytes.
std::size_t ZlibCompressBound(std::size_t sourceLength);

}  // namespace zenk
