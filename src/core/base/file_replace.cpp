#include "core/base/file_replace.h"

#include <fcntl.h>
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

bool CFileReplace::Begin(const std::u16string& target) {
  Abandon();
  const std::string real = FollowLinks(NativePath(target));
  if (real.empty() || real.back() == '/') return false;

  struct stat old {};
  const bool exists = ::stat(real.c_str(), &old) == 0;
  if (exists) {
    // Permission bits count even for a user whom the system would let write anyway.
    const bool readOnly = (old.st_mode & 0222) == 0 || ::access(real.c_str(), W_OK) != 0;
    if (!S_ISREG(old.st_mode) || readOnly) return false;
  }

  const std::string folder = FolderOf(real);
  int fd = -1;
  std::string temporary;
  for (int attempt = 0; attempt < kMaxNameAttempts && fd < 0; ++attempt) {
    temporary = folder + "/." + NameOf(real) + "." + UniqueSuffix() + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  if (exists) {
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
  bool ok = std::fflush(file) == 0 && !std::ferror(file);
  ok = ok && ::fsync(::fileno(file)) == 0;
  // Closed by hand, released from its owner above, since a failed close must fail the commit.
  ok = (std::fclose(file) == 0) && ok;  // NOLINT(cppcoreguidelines-owning-memory)
  ok = ok && ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) {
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
  file_.reset();
  ::unlink(temporary_.c_str());
  target_.clear();
  temporary_.clear();
}

}  // namespace zenk
