#pragma once
// The vector forms of the PNG row filters, for every instruction set Highway targets, chosen at run
// time. Byte i of a row is filtered from the raw byte `bpp` to its left, the byte above and the one
// above that left; each kernel starts at byte `from` (at least `bpp`), does the whole vectors after it
// and returns where it stopped, and the caller does the rest one by one, the same way.
#include <cstddef>
#include <cstdint>

namespace zenk::png {

/// Adds to sums[f] the sum of magnitudes (a byte v counts min(v, 256 - v)) of filter f's output over
/// the bytes done, for the five filters none, sub, up, average and Paeth.
std::size_t AddFilterSums(const std::uint8_t* row, const std::uint8_t* above, std::size_t from, std::size_t n,
                          int bpp, std::uint64_t (&sums)[5]);
/// Filter `type` (1 to 4) of the bytes done into out[i].
std::size_t FilterBytes(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t from,
                        std::size_t n, int bpp, std::uint8_t* out);

}  // namespace zenk::png
