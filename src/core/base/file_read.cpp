#include "core/base/file_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "core/base/file_system.h"
#include "core/base/parallel.h"

namespace zenk {
namespace {

// Files up to this size are read in one piece; larger ones in pieces of this size, one a worker, so
// that the copies out of the system's cache and the first touches of the fresh block run side by side.
constexpr std::int64_t kPieceBytes = std::int64_t{4} << 20;

// Reads exactly `size` bytes at `offset`; false when the file ends first or a read fails.
bool ReadAt(int fd, std::uint8_t* out, std::int64_t offset, std::int64_t size) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, out, static_cast<std::size_t>(std::min<std::int64_t>(size, 1 << 30)),
                              static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    offset += n;
    size -= n;
  }
  return true;
}

}  // namespace

bool CFileRead::Load(const std::u16string& path) {
  const std::int64_t size = GetPathFileSize(path);
  if (size <= 0) return false;
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;

  data_.reset();
  size_ = 0;
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the block goes straight to its owner
  CHeapBlock<std::uint8_t> block(static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(size))));
  bool ok = block != nullptr;
  if (ok) {
    const auto pieces = static_cast<int>((size + kPieceBytes - 1) / kPieceBytes);
    std::atomic<bool> failed{false};
    RunWorkers(pieces, [&](int piece) {
      const std::int64_t start = piece * kPieceBytes;
      if (!ReadAt(fd, block.get() + start, start, std::min(kPieceBytes, size - start)))
        failed.store(true, std::memory_order_relaxed);
    });
    ok = !failed.load();
  }
  ::close(fd);
  if (!ok) return false;
  data_ = std::move(block);
  size_ = size;
  return true;
}

}  // namespace zenk
