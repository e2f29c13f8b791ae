#pragma once
// Runs of bits in 1-bit rows (pixel x in bit x & 7 of byte x >> 3). The row blitters and fills combine
// them a byte at a time; bits outside a run keep their values.
#include <cstdint>

namespace zenk {

enum class BitCombine : std::int32_t { Copy = 0, And = 1, Or = 2, Clear = 3, Xor = 4 };

/// Combines destination bits dx .. dx + count - 1 with source bits sx .. sx + count - 1.
void CombineBits(const std::uint8_t* src, std::int64_t sx, std::int64_t count, std::uint8_t* dst,
                 std::int64_t dx, BitCombine mode);
/// Combines count bits from x with a constant bit.
void CombineBitsWith(std::uint8_t* row, std::int64_t x, std::int64_t count, bool value, BitCombine mode);

}  // namespace zenk
