#pragma once
// A whole file in memory, for readers of documents, scripts, settings, XML and models. The block is not
// terminated; text readers copy it and add their own zero. A large file is read in pieces side by side
// on the workers.
#include <cstdint>
#include <string>

#include "core/base/c_heap.h"

namespace zenk {

class CFileRead {
 public:
  /// Reads the whole file at `path`. False for a missing or empty file, one that cannot be opened, or
  /// one that could not be read to its end; a failure before reading starts keeps the previous block,
  /// one while reading leaves the object empty.
  bool Load(const std::u16string& path);

  /// The bytes, or null when empty.
  const std::uint8_t* GetData() const { return size_ > 0 ? data_.get() : nullptr; }
  std::int64_t GetSize() const { return size_; }

 private:
  CHeapBlock<std::uint8_t> data_;
  std::int64_t size_ = 0;
};

}  // namespace zenk
