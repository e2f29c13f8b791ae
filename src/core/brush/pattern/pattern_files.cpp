/*
 * Names, lists and changes the files of the pattern library. The list functions return sorted
 * results, and an empty list also when the folder cannot be read. The file functions report
 * failure through their result alone, so callers learn that a step failed but not why.
 */
#include "core/brush/pattern/pattern_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/base/file_enum.h"
#include "core/base/file_system.h"
#include "core/base/path_text.h"

namespace zenk {
namespace {

constexpr std::u16string_view kPatternExtensions[] = {u".bmp", u".tga", u".jpg", u".jpeg", u".png", u".psd"};

std::u16string LowerCase(std::u16string_view text) {
  std::u16string lower(text);
  LowerCaseWide(lower);
  return lower;
}

}  // namespace

// The extension becomes part of the name so that "cat.bmp" and "cat.png" get separate pictures,
// "cat_bmp.png" and "cat_png.png". A name without an extension gives "cat_.png".
std::u16string PatternThumbFileName(std::u16string_view fileName) {
  const std::u16string ext = ExtractExtension(fileName);
  const std::u16string_view base = fileName.substr(0, fileName.size() - ext.size());
  std::u16string name(base);
  name += u'_';
  if (!ext.empty()) name += std::u16string_view(ext).substr(1);
  name += u".png";
  return name;
}

// "." and ".." would lead to the library folder itself or its parent.
bool IsValidPatternFolderName(std::u16string_view name) {
  return IsValidFileName(name) && name != u"." && name != u"..";
}

// Names that differ only in case are ordered by their raw characters, "Cat" before "cat". Without
// that they would compare equal and `std::sort` could leave them in either order.
bool PatternNameLess(const std::u16string& a, const std::u16string& b) {
  const std::u16string la = LowerCase(a);
  const std::u16string lb = LowerCase(b);
  return la != lb ? la < lb : a < b;
}

std::vector<std::u16string> ListPatternFolderNames(const std::u16string& root) {
  std::vector<std::u16string> names;
  CFolderEnum folders;
  if (!folders.Enumerate(root)) return names;
  for (int i = 0; i < folders.GetCount(); ++i) names.push_back(ExtractFileNamePart(folders.GetFolder(i)));
  std::sort(names.begin(), names.end(), PatternNameLess);
  return names;
}

std::vector<std::u16string> ListPatternFiles(const std::u16string& folder) {
  std::vector<std::u16string> paths;
  CFileEnum files;
  for (std::u16string_view ext : kPatternExtensions) files.AddExtension(std::u16string(ext));
  if (!files.Enumerate(folder, false)) return paths;
  for (int i = 0; i < files.GetCount(); ++i) paths.push_back(files.GetFile(i));
  std::sort(paths.begin(), paths.end(), [](const std::u16string& a, const std::u16string& b) {
    return PatternNameLess(ExtractFileNamePart(a), ExtractFileNamePart(b));
  });
  return paths;
}

// Creates only the last folder of the path; a missing parent makes it fail.
bool CreateFolderIfMissing(const std::u16string& path) {
  if (FileExists(path)) return true;
  std::error_code error;
  return std::filesystem::create_directory(std::filesystem::path(NativePath(path)), error);
}

bool CopyFileReplacing(const std::u16string& from, const std::u16string& to) {
  std::error_code error;
  return std::filesystem::copy_file(std::filesystem::path(NativePath(from)),
                                    std::filesystem::path(NativePath(to)),
                                    std::filesystem::copy_options::overwrite_existing, error);
}

// The source must be a regular file; folders and symbolic links are refused.
bool MoveFileNoReplace(const std::u16string& from, const std::u16string& to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  struct stat info {};
  if (::lstat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // A plain rename would replace the target. Where the file system cannot rename without replacing,
  // a hard link does the same: it fails when the target exists. The library lies on one file system.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors mean that the no-replace rename is not supported. Any other, such as an
  // existing target, is a real refusal and must not reach the fallback.
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(source.c_str(), target.c_str()) != 0) return false;
  // For a moment the file has both names. If the old one cannot be removed the new one is
  // withdrawn, so a failed move leaves the file where it was.
  if (::unlink(source.c_str()) != 0) {
    ::unlink(target.c_str());
    return false;
  }
  return true;
}

// Does not follow symbolic links: the link itself is removed, not its target. Folders and missing
// files give false.
bool RemoveFile(const std::u16string& path) {
  const std::string native = NativePath(path);
  struct stat info {};
  if (::lstat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

}  // namespace zenk
