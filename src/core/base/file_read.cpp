#include "core/base/file_read.h"

#include <cstdio>
#include <new>

#include "core/base/c_heap.h"
#include "core/base/file_system.h"

namespace zenk {

bool CFileRead::Load(const std::u16string& path) {
  const std::int64_t size = GetPathFileSize(path);
  if (size <= 0) return false;
  const CFilePtr file(std::fopen(NativePath(path).c_str(), "rb"));
  if (file == nullptr) return false;

  data_.clear();
  data_.shrink_to_fit();
  bool ok = true;
  try {
    data_.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  ok = ok && std::fread(data_.data(), data_.size(), 1, file.get()) == 1;
  if (!ok) data_.clear();
  return ok;
}

}  // namespace zenk
