#include "core/base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <utility>

#include "core/base/file_system.h"
#include "core/base/number_text.h"

namespace zenk {
namespace {

// Symbolic links are followed at most this deep, as the system does.
constexpr int kMaxLinkDepth = 40;
constexpr int kMaxNameAttempts = 100;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a chain of symbolic links ends in (the path itself when it is no link). Empty when
// the chain is too long or unreadable.
std::string FollowLinks(std::string path) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    std::string next(buffer, static_cast<std::size_t>(length));
    if (next.front() != '/') next.insert(0, FolderOf(path) + "/");
    path = std::move(next);
  }
  return {};
}

std::string UniqueSuffix() {
  static std::atomic<std::uint32_t> counter{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::uint32_t mix = static_cast<std::uint32_t>(now) ^ (static_cast<std::uint32_t>(::getpid()) << 16) ^
                            (counter.fetch_add(1) * 2654435761u);
  return UIntToHexText(mix, 8);
}

thread_local int lastError = 0;

bool Fail(int error) {
  lastError = error != 0 ? error : EIO;
  return false;
}

// Temporary files of this target whose writer is gone: ".name.XXXXXXXX.tmp", ours, unlocked, and
// untouched for a minute.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = "." + name + ".";
  constexpr std::size_t kSuffix = 8 + 4;  // eight hex digits and ".tmp"
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName.size() != prefix.size() + kSuffix || entryName.compare(0, prefix.size(), prefix) != 0 ||
        entryName.compare(entryName.size() - 4, 4, ".tmp") != 0) {
      continue;
    }
    const std::string path = folder + "/" + entryName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
        now - info.st_mtime > 60 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
  ::closedir(dir);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

CFileReplace::~CFileReplace() {
  Abandon();
}

int CFileReplace::LastError() {
  return lastError;
}

bool CFileReplace::Write(const void* data, std::size_t size) {
  return file_ != nullptr && std::fwrite(data, 1, size, file_.get()) == size;
}

bool CFileReplace::Begin(const std::u16string& target, bool followLinks) {
  Abandon();
  lastError = 0;
  const std::string real = followLinks ? FollowLinks(NativePath(target)) : NativePath(target);
  if (real.empty() || real.back() == '/') return Fail(ELOOP);

  struct stat old {};
  const bool exists = (followLinks ? ::stat(real.c_str(), &old) : ::lstat(real.c_str(), &old)) == 0;
  const bool link = exists && S_ISLNK(old.st_mode);
  if (exists && !link) {
    // Permission bits count even for a user whom the system would let write anyway.
    if (!S_ISREG(old.st_mode)) return Fail(EISDIR);
    if ((old.st_mode & 0222) == 0) return Fail(EACCES);
    if (::access(real.c_str(), W_OK) != 0) return Fail(errno);
  }

  const std::string folder = FolderOf(real);
  RemoveStaleTemporaries(folder, NameOf(real));
  int fd = -1;
  std::string temporary;
  for (int attempt = 0; attempt < kMaxNameAttempts && fd < 0; ++attempt) {
    temporary = folder + "/." + NameOf(real) + "." + UniqueSuffix() + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Fail(errno);
  }
  if (fd < 0) return Fail(EEXIST);
  // Held until the file is renamed or dropped: a later writer sees that this one lives.
  ::flock(fd, LOCK_EX | LOCK_NB);

  if (exists && !link) {
    ::fchmod(fd, old.st_mode & 07777);
    // Only the owner's own files can be handed back to the same group; failing that is harmless.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) ::fchmod(fd, old.st_mode & 0777);
  }
  file_.reset(::fdopen(fd, "wb"));
  if (file_ == nullptr) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  target_ = real;
  temporary_ = temporary;
  return true;
}

bool CFileReplace::Commit() {
  if (file_ == nullptr) return false;
  std::FILE* file = file_.release();
  errno = 0;
  bool ok = std::fflush(file) == 0 && !std::ferror(file);
  ok = ok && ::fsync(::fileno(file)) == 0;
  int error = ok ? 0 : errno;
  // Closed by hand, released from its owner above, since a failed close must fail the commit.
  const bool closed = std::fclose(file) == 0;  // NOLINT(cppcoreguidelines-owning-memory)
  if (ok && !closed) error = errno;
  ok = ok && closed;
  if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    Fail(error);
    ::unlink(temporary_.c_str());
  } else {
    SyncFolder(FolderOf(target_));
  }
  target_.clear();
  temporary_.clear();
  return ok;
}

void CFileReplace::Abandon() {
  if (file_ == nullptr) return;
  // A writer that gave up after a failed write: the cause is the system's last word, or what a flush of
  // what did not fit says.
  if (lastError == 0 && std::ferror(file_.get()) != 0) {
    const int seen = errno;
    errno = 0;
    std::clearerr(file_.get());
    Fail(std::fflush(file_.get()) != 0 && errno != 0 ? errno : seen);
  }
  file_.reset();
  ::unlink(temporary_.c_str());
  target_.clear();
  temporary_.clear();
}

}  // namespace zenk
