#pragma once
// A growable memory buffer with a write position that normally stands on a byte but can stand on any
// bit. Document chunks and vector tiles are packed into it; their readers parse the stored bytes.
// Values are little-endian. After a failed allocation the stream stays failed.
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

  bool SkipBits(std::int64_t n);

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
