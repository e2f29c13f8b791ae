#pragma once
// A whole file in memory, for readers of scripts, settings, XML documents and models. The block is not
// terminated; text readers copy it and add their own zero.
#include <cstdint>
#include <string>
#include <vector>

namespace zenk {

class CFileRead {
 public:
  /// Reads the whole file at `path`. False for a missing or empty file, one that cannot be opened, or
  /// one that could not be read to its end; a failure before reading starts keeps the previous block,
  /// one while reading leaves the object empty.
  bool Load(const std::u16string& path);

  /// The bytes, or null when empty.
  const std::uint8_t* GetData() const { return data_.empty() ? nullptr : data_.data(); }
  std::int64_t GetSize() const { return static_cast<std::int64_t>(data_.size()); }

 private:
  std::vector<std::uint8_t> data_;
};

}  // namespace zenk
