/*
 * Moves bytes, 32-bit values and runs of bits in and out of one growing buffer, at a position made
 * of a byte number and a bit number from 0 to 7. Whole-byte calls use memcpy while the bit number
 * is 0 and otherwise turn into bit runs. Writes and forward skips get their room from Reserve, the
 * one place that enlarges the buffer, whereas reads first test the capacity with HasBytes. Reading
 * and writing share the position, so Rewind comes between filling the stream and reading it back.
 */
#include "core/base/bit_stream.h"

#include <cstring>
#include <limits>

#include "core/base/bit_ops.h"

namespace zenk {
namespace {

// Requests beyond this are refused rather than overflow the position arithmetic.
constexpr std::int64_t kMaxRequest = std::numeric_limits<std::int64_t>::max() / 4;

void StoreLittleEndian(std::uint32_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
  out[2] = static_cast<std::uint8_t>(value >> 16);
  out[3] = static_cast<std::uint8_t>(value >> 24);
}

std::uint32_t LoadLittleEndian(const std::uint8_t* in) {
  return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
         (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

}  // namespace

CBitStream::CBitStream(std::int64_t growthStep) : growthStep_(growthStep > 0 ? growthStep : 1) {}

void CBitStream::Clear() {
  buffer_.reset();
  capacity_ = 0;
  bytePos_ = 0;
  bitPos_ = 0;
}

bool CBitStream::Rewind() {
  bytePos_ = 0;
  bitPos_ = 0;
  return true;
}

bool CBitStream::Reserve(std::int64_t n) {
  if (failed_ || n < 0 || n > kMaxRequest) return false;
  const std::int64_t partial = bitPos_ != 0 ? 1 : 0;
  if (bytePos_ + n + partial <= capacity_) return true;
  // Growth is added to the old capacity. With a step of 1024, a request for 10 bytes adds 1024 and
  // one for 3000 adds (3000 / 1024 + 1) * 1024 = 3072. The formula yields at least n + 1, which
  // also covers the partly filled byte.
  const std::int64_t growth = n + partial < growthStep_ ? growthStep_ : (n / growthStep_ + 1) * growthStep_;
  const std::int64_t capacity = capacity_ + growth;
  if (!ReallocBlock(buffer_, static_cast<std::size_t>(capacity))) {
    failed_ = true;
    // Clear leaves failed_ set, so Reserve refuses each later request, even one for 0 bytes.
    Clear();
    return false;
  }
  capacity_ = capacity;
  return true;
}

bool CBitStream::WriteInt32(std::uint32_t value) {
  if (bitPos_ != 0) return WriteBitsValue(value, 32);
  std::uint8_t bytes[4];
  StoreLittleEndian(value, bytes);
  if (!Reserve(4)) return false;
  std::memcpy(buffer_.get() + bytePos_, bytes, 4);
  bytePos_ += 4;
  return true;
}

bool CBitStream::Write(const void* source, std::int64_t n) {
  if (n <= 0) return true;
  if (bitPos_ != 0) return n <= kMaxRequest / 8 && WriteBits(source, n * 8);
  if (!Reserve(n)) return false;
  std::memcpy(buffer_.get() + bytePos_, source, static_cast<std::size_t>(n));
  bytePos_ += n;
  return true;
}

bool CBitStream::WriteBits(const void* source, std::int64_t n) {
  // 15 bits from bit 7 end in the third byte, and 15 / 8 + 2 = 3. SkipBits asks for the same
  // amount, so it cannot fail after the copy.
  if (n <= 0 || !Reserve(n / 8 + 2)) return false;
  CopyBitRun(static_cast<const std::uint8_t*>(source), 0, n, buffer_.get() + bytePos_, bitPos_, BitOp::Copy);
  return SkipBits(n);
}

bool CBitStream::WriteBitsValue(std::uint32_t value, int n) {
  std::uint8_t bytes[4];
  StoreLittleEndian(value, bytes);
  return WriteBits(bytes, n > 32 ? 32 : n);
}

bool CBitStream::FlushBits(bool fill) {
  if (bitPos_ == 0) return true;
  if (!Reserve(1)) return false;
  FillBitRun(buffer_.get() + bytePos_, bitPos_, 8 - bitPos_, fill, BitOp::Copy);
  ++bytePos_;
  bitPos_ = 0;
  return true;
}

bool CBitStream::AlignWrite4(bool fill) {
  if (bitPos_ == 0 && bytePos_ % 4 == 0) return true;
  // From byte 5, bit 3, the flush moves to byte 6, and two pad bytes then lead to byte 8.
  if (!FlushBits(fill)) return false;
  const std::int64_t rest = bytePos_ % 4;
  if (rest == 0) return true;
  const std::uint8_t pad[4] = {
      fill ? std::uint8_t{0xFF} : std::uint8_t{0}, fill ? std::uint8_t{0xFF} : std::uint8_t{0},
      fill ? std::uint8_t{0xFF} : std::uint8_t{0}, fill ? std::uint8_t{0xFF} : std::uint8_t{0}};
  return Write(pad, 4 - rest);
}

std::int32_t CBitStream::ReadInt32() {
  // 32 bits that start inside a byte touch five bytes.
  if (!HasBytes(bitPos_ != 0 ? 5 : 4)) return 0;
  std::uint8_t bytes[4] = {};
  if (bitPos_ != 0) {
    if (!ReadBits(bytes, 32)) return 0;
  } else {
    std::memcpy(bytes, buffer_.get() + bytePos_, 4);
    bytePos_ += 4;
  }
  return static_cast<std::int32_t>(LoadLittleEndian(bytes));
}

bool CBitStream::Read(void* dest, std::int64_t n) {
  if (n <= 0 || !HasBytes(n)) return false;
  if (bitPos_ != 0) return n <= kMaxRequest / 8 && ReadBits(dest, n * 8);
  std::memcpy(dest, buffer_.get() + bytePos_, static_cast<std::size_t>(n));
  bytePos_ += n;
  return true;
}

bool CBitStream::ReadBits(void* dest, std::int64_t n) {
  if (n <= 0 || n > kMaxRequest || !HasBytes((bitPos_ + n + 7) / 8)) return false;
  CopyBitRun(buffer_.get() + bytePos_, bitPos_, n, static_cast<std::uint8_t*>(dest), 0, BitOp::Copy);
  // SkipBits reserves room past the new position, so a read near the end of the buffer can
  // reallocate it.
  return SkipBits(n);
}

bool CBitStream::SkipBytes(std::int64_t n) {
  if (n < 0) {
    bytePos_ += n;
    if (bytePos_ < 0) bytePos_ = bitPos_ = 0;
    return true;
  }
  if (!Reserve(n)) return false;
  bytePos_ += n;
  return true;
}

bool CBitStream::SkipBits(std::int64_t n) {
  const std::int64_t magnitude = n < 0 ? -n : n;
  const std::int64_t bytes = magnitude / 8;
  const int bits = static_cast<int>(magnitude % 8);
  // Going back borrows from the byte number: from byte 5, bit 2, a move of -13 gives bit 2 - 5 + 8
  // = 5 and byte 5 - 1 - 1 = 3, that is bit 42 - 13 = 29 of the stream.
  if (n < 0) {
    bitPos_ -= bits;
    if (bitPos_ < 0) {
      bitPos_ += 8;
      --bytePos_;
    }
    bytePos_ -= bytes;
    if (bytePos_ < 0) bytePos_ = bitPos_ = 0;
    return true;
  }
  if (!Reserve(bytes + 2)) return false;
  bytePos_ += bytes;
  bitPos_ += bits;
  if (bitPos_ > 7) {
    bitPos_ -= 8;
    ++bytePos_;
  }
  return true;
}

bool CBitStream::AlignSkip(std::int64_t alignment) {
  if (alignment <= 0) return true;
  // The bits go first because the byte arithmetic below needs a whole byte. With an alignment of
  // 16, byte 20, bit 3 becomes byte 21, and 16 - 5 = 11 more bytes lead to 32.
  if (bitPos_ != 0 && !SkipBits(8 - bitPos_)) return false;
  if (alignment != 1 && bytePos_ % alignment != 0) return SkipBytes(alignment - bytePos_ % alignment);
  return true;
}

}  // namespace zenk
