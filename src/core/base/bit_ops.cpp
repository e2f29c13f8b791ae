/*
 * Fills, copies and combines runs of bits in packed bytes, counting from each byte's lowest bit.
 * The run functions split a range into a partial first byte, whole bytes and a rest; the piece
 * functions turn each part into a mask and bits, which Combine applies. The lookup table is built
 * at compile time and is not used by them.
 */
#include "core/base/bit_ops.h"

#include <array>

namespace zenk {
namespace {

constexpr std::array<std::int32_t, kBitMaskTableSize> MakeBitMaskTable() {
  std::array<std::int32_t, kBitMaskTableSize> table{};
  for (int i = 0; i < 8; ++i) {
    table[kBitMaskSingle + i] = 1 << i;
    // For i = 3 the four entries are 0x08, 0x07, 0xF8 and 0x0F.
    table[kBitMaskLow + i] = (1 << i) - 1;
    table[kBitMaskHigh + i] = (0xFF << i) & 0xFF;
    table[kBitMaskLowInclusive + i] = (1 << (i + 1)) - 1;
  }
  for (int v = 0; v < 256; ++v) {
    int bits = 0;
    for (int b = 0; b < 8; ++b) bits += (v >> b) & 1;
    table[kBitCount8 + v] = bits;
    if (v < 16) table[kBitCount4 + v] = bits;
    if (v < 4) table[kBitCount2 + v] = bits;
  }
  return table;
}

constexpr std::array<std::int32_t, kBitMaskTableSize> kTable = MakeBitMaskTable();

// Combines the field `mask` of `byte` with `bits` (already inside the field).
std::uint8_t Combine(std::uint8_t byte, unsigned mask, unsigned bits, BitOp op) {
  unsigned d = byte;
  switch (op) {
    case BitOp::Copy:
      d = (d & ~mask) | bits;
      break;
    case BitOp::And:
      // The ones of ~mask keep the bits outside the field: byte 0xFF, mask 0x0C and bits 0x04 give
      // 0xF7. The three cases below need no mask, since bits is zero outside the field.
      d = d & (~mask | bits);
      break;
    case BitOp::Or:
      d = d | bits;
      break;
    case BitOp::AndNot:
      d = d & ~bits;
      break;
    case BitOp::Xor:
      d = d ^ bits;
      break;
  }
  return static_cast<std::uint8_t>(d);
}

unsigned LowMask(int n) {
  return (1u << n) - 1u;
}

}  // namespace

const std::int32_t* GetBitMaskTable() {
  return kTable.data();
}

// Swaps nibbles, then pairs, then neighbours, in place: 0x01 becomes 0x10, 0x40 and at last 0x80.
std::uint8_t ReverseBitOrder(std::uint8_t& value) {
  unsigned v = value;
  v = ((v & 0xF0u) >> 4) | ((v & 0x0Fu) << 4);
  v = ((v & 0xCCu) >> 2) | ((v & 0x33u) << 2);
  v = ((v & 0xAAu) >> 1) | ((v & 0x55u) << 1);
  value = static_cast<std::uint8_t>(v);
  return value;
}

void FillBitPiece(std::uint8_t& byte, int offset, int count, bool value, BitOp op) {
  if (count < 1 || offset < 0 || offset > 7) return;
  // A piece never leaves its byte: offset 6 with count 5 changes bits 6 and 7 only.
  if (count > 8 - offset) count = 8 - offset;
  const unsigned mask = LowMask(count) << offset;
  byte = Combine(byte, mask, value ? mask : 0u, op);
}

void FillBitRun(std::uint8_t* bytes, std::int64_t first, std::int64_t count, bool value, BitOp op) {
  if (count <= 0) return;
  std::uint8_t* p = bytes + (first >> 3);
  const int offset = static_cast<int>(first & 7);
  if (count < 8 - offset) {
    FillBitPiece(*p, offset, static_cast<int>(count), value, op);
    return;
  }
  // From bit 13, a run of 20 takes 3 bits of byte 1, two whole bytes and 1 bit of byte 4.
  FillBitPiece(*p++, offset, 8 - offset, value, op);
  count -= 8 - offset;
  for (; count >= 8; count -= 8) FillBitPiece(*p++, 0, 8, value, op);
  // A rest of zero returns before the byte is read, so a run ending on a byte boundary leaves the
  // next byte alone.
  FillBitPiece(*p, 0, static_cast<int>(count), value, op);
}

void CopyBitPiece(const std::uint8_t* source, int sourceOffset, int count, std::uint8_t* dest, int destOffset,
                  BitOp op) {
  if (count < 1) return;
  if (count > 8 - sourceOffset) count = 8 - sourceOffset;
  const unsigned field = LowMask(count);
  const unsigned v = (static_cast<unsigned>(source[0]) >> sourceOffset) & field;
  if (destOffset + count <= 8) {
    dest[0] = Combine(dest[0], field << destOffset, v << destOffset, op);
    return;
  }
  // The field straddles two bytes: with destOffset 6 and count 5 the masks are 0xC0 here and 0x07
  // in the next byte.
  dest[0] = Combine(dest[0], (field << destOffset) & 0xFFu, (v << destOffset) & 0xFFu, op);
  dest[1] = Combine(dest[1], field >> (8 - destOffset), v >> (8 - destOffset), op);
}

void CopyBitRun(const std::uint8_t* source, std::int64_t sourceFirst, std::int64_t count, std::uint8_t* dest,
                std::int64_t destFirst, BitOp op) {
  if (count <= 0) return;
  const std::uint8_t* s = source + (sourceFirst >> 3);
  std::uint8_t* d = dest + (destFirst >> 3);
  const int sourceOffset = static_cast<int>(sourceFirst & 7);
  int destOffset = static_cast<int>(destFirst & 7);

  // The head brings the source to a byte boundary, so each later piece reads one source byte while
  // destOffset stays constant.
  const int head = static_cast<int>(count < 8 - sourceOffset ? count : 8 - sourceOffset);
  CopyBitPiece(s++, sourceOffset, head, d, destOffset, op);
  count -= head;
  destOffset += head;
  // The head may end in the next byte: source bit 3 and destination bit 6 give a head of 5 and an
  // offset of 11, which becomes 3 one byte on.
  if (destOffset >= 8) {
    destOffset -= 8;
    ++d;
  }
  for (; count >= 8; count -= 8) CopyBitPiece(s++, 0, 8, d++, destOffset, op);
  CopyBitPiece(s, 0, static_cast<int>(count), d, destOffset, op);
}

}  // namespace zenk
