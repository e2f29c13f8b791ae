#pragma once
// PackBits run-length coding of channel data. Packets hold at most 125 bytes and fills use runs of
// 120, the form this program has always written. Decoders never write past the row or block they
// fill: a packet that would run past it is cut there and the data counts as damaged.
#include <cstdint>
#include <vector>

#include "core/fileio/psd/psd_format.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

/// Appends the packed form of the `n` bytes at `row`; nothing for an empty row. Always true.
bool PackBitsEncode(const std::uint8_t* row, std::int64_t n, std::vector<std::uint8_t>& out);
/// Appends the packed form of `n` copies of `value`. Always true.
bool PackBitsFill(std::int64_t n, std::uint8_t value, std::vector<std::uint8_t>& out);

/// Decodes one packed row held in memory into `row` (`width` bytes; what the data does not reach is
/// set to 0). True when the packets end exactly at the end of `packed` without running past the row.
bool DecodePackBitsRow(const std::uint8_t* packed, std::int64_t packedSize, std::uint8_t* row,
                       std::int64_t width);

/// Decodes one channel into `image` row by row; row r takes rowCounts[r + channel * height] bytes.
/// False when a count is missing, the file ends, or a row does not end exactly on its count.
bool ReadRleRows8(CPsdInput& in, CImage8& image, const std::vector<std::uint16_t>& rowCounts, int channel);

/// Decodes one stream of packets into the first `n` bytes of the image's block, as a flat array. True
/// when exactly n bytes were produced; a cut or damaged stream leaves what was decoded and gives false.
bool ReadRleBlock8(CPsdInput& in, CImage8& image, std::int64_t n);

}  // namespace zenk
