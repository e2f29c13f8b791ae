/*
 * Answers questions about paths through `stat`, which follows symbolic links, and renames a file
 * out of the way; each path goes through `NativePath` before the system sees it.
 */
#include "core/base/file_system.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/base/number_text.h"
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

std::u16string MoveFileAside(const std::u16string& path) {
  constexpr int kMaxAttempts = 100;
  for (int i = 0; i < kMaxAttempts; ++i) {
    std::u16string target = path + u".broken";
    // The first name tried carries no number: "a.xml.broken", then "a.xml.broken.1" up to
    // "a.xml.broken.99".
    if (i > 0) target += u"." + IntToWide(i);
    if (FileExists(target)) continue;
    if (std::rename(NativePath(path).c_str(), NativePath(target).c_str()) == 0) return target;
    // Only a taken name leads to another attempt; a failed rename ends the search.
    return {};
  }
  return {};
}

}  // namespace zenk
