#include "core/base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/base/text_convert.h"

namespace zenk {
namespace {

std::string OwnerFile(const std::u16string& folder) {
  std::string path = WideToUtf8(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "owner.lock";
}

// The owner file, opened without following a link and without blocking on a special file.
int OpenOwner(const std::u16string& folder, bool create) {
  const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0);
  return ::open(OwnerFile(folder).c_str(), flags, 0600);
}

}  // namespace

bool CFolderLock::Hold(const std::u16string& folder) {
  Release();
  const int fd = OpenOwner(folder, true);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void CFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

bool CFolderLock::IsInUse(const std::u16string& folder) {
  const int fd = OpenOwner(folder, false);
  if (fd < 0) {
    // No owner file: a folder of a program that never held it. A link or a file we may not open is
    // someone else's.
    return errno != ENOENT;
  }
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace zenk
