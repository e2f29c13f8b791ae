#pragma once
// Bits of 1-bit pixel rows and packed streams. Bit k of a byte array is bit (k mod 8) of byte k / 8,
// the least significant bit first; files that store the most significant bit first go through
// `ReverseBitOrder`.
#include <cstdint>

namespace zenk {

/// How a run combines each destination bit d with a source bit s (or a constant).
enum class BitOp : std::int32_t { Copy = 0, And = 1, Or = 2, AndNot = 3, Xor = 4 };

/// Size of the table of `GetBitMaskTable`.
inline constexpr int kBitMaskTableSize = 308;
/// Offsets of the table's parts.
inline constexpr int kBitMaskSingle = 0;         // 1 << i
inline constexpr int kBitMaskLow = 8;            // (1 << i) - 1
inline constexpr int kBitMaskHigh = 16;          // (0xFF << i) & 0xFF
inline constexpr int kBitMaskLowInclusive = 24;  // (1 << (i + 1)) - 1
inline constexpr int kBitCount8 = 32;            // set bits of 0..255
inline constexpr int kBitCount4 = 288;           // set bits of 0..15
inline constexpr int kBitCount2 = 304;           // set bits of 0..3

/// The shared table of masks and bit counts, complete before any code runs.
const std::int32_t* GetBitMaskTable();

inline bool GetBit(const std::uint8_t* bytes, std::int64_t k) {
  return (bytes[k >> 3] >> (k & 7)) & 1;
}

inline void SetBit(std::uint8_t* bytes, std::int64_t k, bool value) {
  const auto mask = static_cast<std::uint8_t>(1u << (k & 7));
  bytes[k >> 3] = static_cast<std::uint8_t>((bytes[k >> 3] & ~mask) | (value ? mask : 0));
}

/// Moves bit i of `value` to bit 7 - i, in place, and returns the result.
std::uint8_t ReverseBitOrder(std::uint8_t& value);

/// Combines at most 8 bits of one byte, from bit `offset`, with a constant; never leaves the byte.
void FillBitPiece(std::uint8_t& byte, int offset, int count, bool value, BitOp op);
/// Combines `count` bits from bit `first` with a constant. Bits outside the run keep their values.
void FillBitRun(std::uint8_t* bytes, std::int64_t first, std::int64_t count, bool value, BitOp op);

/// Combines at most 8 bits taken from one source byte into the destination at bit `destOffset`, which
/// may straddle two destination bytes.
void CopyBitPiece(const std::uint8_t* source, int sourceOffset, int count, std::uint8_t* dest, int destOffset,
                  BitOp op);
/// Combines `count` source bits from bit `sourceFirst` into the destination from bit `destFirst`. The
/// two ranges must not overlap; bits outside the destination run keep their values.
void CopyBitRun(const std::uint8_t* source, std::int64_t sourceFirst, std::int64_t count, std::uint8_t* dest,
                std::int64_t destFirst, BitOp op);

}  // namespace zenk
