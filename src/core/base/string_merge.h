#pragma once
// A byte buffer that a writer fills piece by piece before writing it in one go (the PSD writer's image
// resources and layer records). It grows by doubling and is always followed by at least one zero byte.
#include <cstdint>

#include "core/base/c_heap.h"

namespace zenk {

class CStringMerge {
 public:
  CStringMerge();
  CStringMerge(const CStringMerge&) = delete;
  CStringMerge& operator=(const CStringMerge&) = delete;

  /// Back to an empty, zeroed block of 16 bytes.
  void Clear();

  /// Appends `count` bytes. False, with nothing appended, when the block cannot grow; the failure
  /// stays recorded until `Clear`.
  bool Append(const void* data, std::uint32_t count);
  /// Appends the text without its terminating zero.
  bool AppendString(const char* text);
  /// The value's bytes low byte first; big-endian fields are swapped by the caller.
  bool AppendInt32(std::uint32_t value);
  bool AppendInt16(std::uint16_t value);
  bool AppendByte(std::uint8_t value);
  /// Pads with zeros to a multiple of `alignment`, which must be 2 or 4; other values do nothing.
  bool Align(std::uint32_t alignment);

  std::int32_t GetSize() const { return used_; }
  std::int32_t GetAllocatedSize() const { return allocated_; }
  /// Valid until the next append, `Align` or `Clear`.
  const std::uint8_t* GetData() const { return data_.get(); }
  bool IsFailed() const { return failed_; }

 private:
  bool MakeRoom(std::uint32_t count);

  CHeapBlock<std::uint8_t> data_;
  std::int32_t allocated_ = 0;
  std::int32_t used_ = 0;
  bool failed_ = false;
};

}  // namespace zenk
