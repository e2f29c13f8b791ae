#pragma once
// A growable memory buffer with a read and write position that normally stands on a byte but can stand
// on any bit. Document chunks and undo snapshots are packed into it and read back after a rewind.
// Values are little-endian. There is no end-of-data mark: reads are bounded by the capacity, so a
// reader of outside data checks its own lengths. After a failed allocation the stream stays failed.
#include <cstdint>

#include "core/base/c_heap.h"

namespace zenk {

class CBitStream {
 public:
  /// `growthStep`: bytes added per growth (or the multiple of it that fits a larger request).
  explicit CBitStream(std::int64_t growthStep);
  CBitStream(const CBitStream&) = delete;
  CBitStream& operator=(const CBitStream&) = delete;

  /// Frees the buffer; positions and capacity become 0. A failure stays recorded.
  void Clear();
  /// Back to the start for reading; data and capacity stay.
  bool Rewind();

  const std::uint8_t* GetBuffer() const { return buffer_.get(); }
  std::uint8_t* GetBuffer() { return buffer_.get(); }
  /// Whole bytes written (the byte position).
  std::int64_t GetLength() const { return bytePos_; }
  std::int64_t GetCapacity() const { return capacity_; }
  std::int64_t GetGrowthStep() const { return growthStep_; }
  int GetBitPosition() const { return bitPos_; }
  bool IsFailed() const { return failed_; }

  /// Makes room for `n` more bytes at the position.
  bool Reserve(std::int64_t n);

  bool WriteInt32(std::uint32_t value);
  /// Writes `n` bytes; n <= 0 writes nothing and succeeds.
  bool Write(const void* source, std::int64_t n);
  /// Writes `n` bits of `source`, bit 0 of its first byte first.
  bool WriteBits(const void* source, std::int64_t n);
  /// Writes the low `n` (at most 32) bits of `value`.
  bool WriteBitsValue(std::uint32_t value, int n);
  /// Fills the rest of a partly written byte with ones (`fill`) or zeros.
  bool FlushBits(bool fill);
  /// Flushes the bits, then pads with 0xFF (`fill`) or 0x00 bytes to a multiple of 4.
  bool AlignWrite4(bool fill);

  /// 0, without moving, when fewer than 4 bytes remain below the capacity.
  std::int32_t ReadInt32();
  /// False, without moving, when n <= 0 or the bytes are not there.
  bool Read(void* dest, std::int64_t n);
  /// Reads `n` bits into `dest` from bit 0 on; the other bits of `dest` stay.
  bool ReadBits(void* dest, std::int64_t n);
  /// Moves by `n` bytes; moving back stops at the start, moving on makes room.
  bool SkipBytes(std::int64_t n);
  bool SkipBits(std::int64_t n);
  /// Moves to the next whole byte, then to the next multiple of `alignment` bytes.
  bool AlignSkip(std::int64_t alignment);

 private:
  bool HasBytes(std::int64_t n) const { return buffer_ != nullptr && n <= capacity_ - bytePos_; }

  std::int64_t growthStep_;
  std::int64_t capacity_ = 0;
  bool failed_ = false;
  std::int64_t bytePos_ = 0;
  int bitPos_ = 0;
  CHeapBlock<std::uint8_t> buffer_;
};

}  // namespace zenk
