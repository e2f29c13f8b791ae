/*
 * Collects bytes in one growing heap block. The typed appends and the padding all go through
 * Append, which has MakeRoom secure the space before it copies. A failed allocation sets a flag
 * that makes later non-empty appends fail as well, so a writer can check once at the end.
 */
#include "core/base/string_merge.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace zenk {
namespace {

constexpr std::int32_t kInitialSize = 16;

}  // namespace

CStringMerge::CStringMerge() {
  Clear();
}

void CStringMerge::Clear() {
  used_ = 0;
  failed_ = false;
  allocated_ = kInitialSize;
  data_.reset(
      static_cast<std::uint8_t*>(std::calloc(kInitialSize, 1)));  // NOLINT(cppcoreguidelines-owning-memory)
  if (data_ == nullptr) {
    allocated_ = 0;
    // Besides recording the failure, the flag keeps MakeRoom out of its doubling loop, which would
    // never end from a size of 0.
    failed_ = true;
  }
}

bool CStringMerge::MakeRoom(std::uint32_t count) {
  if (failed_) return false;
  const std::int64_t needed = static_cast<std::int64_t>(used_) + count;
  // Doubles until a byte is left over for the closing zero: with 10 bytes used, 6 more need 16,
  // which exceeds 15, so a block of 16 becomes 32.
  std::int64_t size = allocated_;
  while (needed > size - 1) size *= 2;
  if (size > std::numeric_limits<std::int32_t>::max()) {
    failed_ = true;
    return false;
  }
  if (size == allocated_) return true;
  if (!ReallocBlock(data_, static_cast<std::size_t>(size))) {
    failed_ = true;
    return false;
  }
  // The grown part is not zeroed by the reallocation, and the byte after the contents must be
  // zero.
  std::memset(data_.get() + used_, 0, static_cast<std::size_t>(size - used_));
  allocated_ = static_cast<std::int32_t>(size);
  return true;
}

bool CStringMerge::Append(const void* data, std::uint32_t count) {
  if (count == 0) return true;
  if (!MakeRoom(count)) return false;
  std::memcpy(data_.get() + used_, data, count);
  used_ += static_cast<std::int32_t>(count);
  return true;
}

bool CStringMerge::AppendString(const char* text) {
  return Append(text, static_cast<std::uint32_t>(std::strlen(text)));
}

bool CStringMerge::AppendInt32(std::uint32_t value) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16),
                                 static_cast<std::uint8_t>(value >> 24)};
  return Append(bytes, 4);
}

bool CStringMerge::AppendInt16(std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
  return Append(bytes, 2);
}

bool CStringMerge::AppendByte(std::uint8_t value) {
  return Append(&value, 1);
}

bool CStringMerge::Align(std::uint32_t alignment) {
  if (alignment != 2 && alignment != 4) return true;
  const std::uint32_t rest = static_cast<std::uint32_t>(used_) % alignment;
  if (rest == 0) return true;
  const std::uint8_t zeros[4] = {};
  // At 13 bytes, an alignment of 4 leaves a rest of 1, so 3 zeros bring the size to 16.
  return Append(zeros, alignment - rest);
}

}  // namespace zenk
