/*
 * Combines runs of bits in packed rows with another row or with a constant bit. Both entry points
 * walk the run one destination byte at a time, build a mask of the bits that belong to it and pass
 * the byte to the same combining step. Source and destination may start at different bit
 * positions, because source bits are realigned for each byte.
 */
#include "core/raster/blend/bit_ops.h"

#include <algorithm>

namespace zenk {
namespace {

// Only bits set in the mask can change. With d = 1100, s = 1010 and mask = 0110, Copy gives 1010,
// And 1000, Or 1110, Clear 1100 and Xor 1110.
std::uint8_t Combine(std::uint8_t d, std::uint8_t s, std::uint8_t mask, BitCombine mode) {
  switch (mode) {
    case BitCombine::Copy:
      return static_cast<std::uint8_t>((d & ~mask) | (s & mask));
    case BitCombine::And:
      return static_cast<std::uint8_t>(d & (s | ~mask));
    case BitCombine::Or:
      return static_cast<std::uint8_t>(d | (s & mask));
    case BitCombine::Clear:
      return static_cast<std::uint8_t>(d & ~(s & mask));
    case BitCombine::Xor:
      return static_cast<std::uint8_t>(d ^ (s & mask));
  }
  // A value outside the enumeration leaves the byte unchanged; CombineBitsWith relies on this, as
  // it does not check the mode.
  return d;
}

// Eight source bits starting at bit `x`, read without touching a byte past the last one needed.
std::uint8_t SourceByte(const std::uint8_t* src, std::int64_t x, std::int64_t available) {
  const std::int64_t byte = x >> 3;
  const int shift = static_cast<int>(x & 7);
  std::uint32_t v = src[byte] >> shift;
  // At shift 5 the first byte holds three wanted bits, so the next is read only when more than
  // three remain. Surplus high bits are masked off by the caller.
  if (shift != 0 && available > 8 - shift) v |= static_cast<std::uint32_t>(src[byte + 1]) << (8 - shift);
  return static_cast<std::uint8_t>(v);
}

}  // namespace

void CombineBits(const std::uint8_t* src, std::int64_t sx, std::int64_t count, std::uint8_t* dst,
                 std::int64_t dx, BitCombine mode) {
  if (count < 1 || src == nullptr || dst == nullptr) return;
  if (static_cast<std::int32_t>(mode) < 0 || static_cast<std::int32_t>(mode) > 4) return;
  std::int64_t done = 0;
  while (done < count) {
    const std::int64_t x = dx + done;
    const int offset = static_cast<int>(x & 7);
    // A run from dx = 5 with count 10 takes 3 bits under mask 0xE0, then 7 under 0x7F.
    const std::int64_t n = std::min<std::int64_t>(8 - offset, count - done);
    const std::uint8_t mask = static_cast<std::uint8_t>(((1u << n) - 1u) << offset);
    const std::uint8_t s = static_cast<std::uint8_t>(SourceByte(src, sx + done, count - done) << offset);
    std::uint8_t& d = dst[x >> 3];
    d = Combine(d, s, mask, mode);
    done += n;
  }
}

void CombineBitsWith(std::uint8_t* row, std::int64_t x, std::int64_t count, bool value, BitCombine mode) {
  if (count < 1 || row == nullptr) return;
  // A constant byte needs no realignment. With a false value Or, Clear and Xor change nothing,
  // while And and Copy clear the run.
  const std::uint8_t s = value ? 0xFF : 0x00;
  std::int64_t done = 0;
  while (done < count) {
    const std::int64_t at = x + done;
    const int offset = static_cast<int>(at & 7);
    const std::int64_t n = std::min<std::int64_t>(8 - offset, count - done);
    const std::uint8_t mask = static_cast<std::uint8_t>(((1u << n) - 1u) << offset);
    std::uint8_t& d = row[at >> 3];
    d = Combine(d, s, mask, mode);
    done += n;
  }
}

}  // namespace zenk
