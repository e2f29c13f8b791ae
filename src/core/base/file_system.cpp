#include "core/base/file_system.h"

#include <sys/stat.h>

#include "core/base/text_convert.h"

namespace zenk {

std::string NativePath(std::u16string_view path) {
  return WideToUtf8(path);
}

bool FileExists(std::u16string_view path) {
  struct stat info {};
  return !path.empty() && ::stat(NativePath(path).c_str(), &info) == 0;
}

std::int64_t GetPathFileSize(std::u16string_view path) {
  struct stat info {};
  if (path.empty() || ::stat(NativePath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<std::int64_t>(info.st_size);
}

}  // namespace zenk
