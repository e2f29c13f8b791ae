#pragma once
// The CRC-32 of zlib and of the file formats (polynomial 0x04C11DB7, bit-reflected), continued over more
// bytes: on x86 processors with carry-less multiplication several times as fast as zlib's tables.
#include <cstddef>
#include <cstdint>

namespace zenk {

/// `crc` is the CRC-32 of the bytes before (0 for none); gives that of them followed by `data`, the
/// value of zlib's crc32.
std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t size);

}  // namespace zenk
